// The state of one candidate search, shared by the search's steps: the typed keys, the
// output, the texts already taken and what each source produced before the merge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChnChars.h"

struct CChnChars::SearchRun {
    // texts: emptied, it holds the texts the search takes.
    SearchRun(const PinyinBuffer& typed, CandidateArray& output, CandidateTextSet& texts)
        : buffer(typed), out(output), taken(texts) {
        taken.Clear();
    }

    struct CharList {
        std::string syllable;
        std::shared_ptr<SyllableChars> source;  // shared with the cache and other runs
        std::vector<bool> used;
        int next = 0;          // the next character the rounds of the first pages take
        bool stopped = false;  // a character without the reading ended the rounds
        // An earlier fuzzy variant of the lookup gave every character of the list.
        bool givenBefore = false;

        const SyllableChars& Chars() const { return *source; }
    };

    PinyinBuffer buffer;
    CandidateArray& out;
    CandidateTextSet& taken;
    bool fewResults = false;
    bool abbreviationsFilled = false;  // the abbreviations filled the first page
    bool isDemoteArmed = false;
    std::vector<CharList> charLists;
    CandidateArray typoList;
    CandidateArray prefixList;
    std::vector<bool> prefixUsed;
    CandidateArray demoted;
    int groupsTaken = 0;

    int Keys() const { return buffer.length; }
    const char* KeyText() const { return buffer.keys; }
    bool WalkFound() const { return !charLists.empty() || typoList.GetSize() > 0; }
};
