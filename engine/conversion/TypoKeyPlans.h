// Where the keys a typo search lists lie, kept across searches. A search lists the keys that
// begin with the typed keys' first letters and with each slip of one of them onto a
// neighbouring key; every keystroke of an input, every position of the walk back through it
// and every fuzzy variant that keeps those letters lists the same beginnings again, each time
// for another window of lengths. So for each beginning the plan keeps where its keys lie in
// the key starts and, in each part of their run ordered by length, the first slot of each
// length: a listing then reads the slots of its lengths without a search.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationalCache.h"
#include "KeyBlocks.h"

// The keys that begin with one beginning, within the run of keys sharing its first
// KeyStarts::kLengthRunPrefix letters.
struct TypoKeyRun {
    // A part of the run ordered by length (KeyStarts::LengthSlices).
    struct Part {
        size_t base = 0;  // the position its slots count from
        // lengthStarts[L]: the first slot whose key is L letters long or longer; the last
        // entry is the part's end, so the keys of length L lie in [lengthStarts[L],
        // lengthStarts[L + 1]) for every L below lengthStarts.size() - 1.
        std::vector<uint32_t> lengthStarts;
        // Per length: the letter signatures of its keys were all worked out since the plan
        // was made (the signatures are forgotten only together with the plans), so a
        // listing reads them without looking for any still missing.
        std::vector<bool> signaturesKnown;

        // The slots of the keys of this length (an empty range past the longest).
        size_t LengthBegin(size_t length) const {
            return lengthStarts[std::min(length, lengthStarts.size() - 1)];
        }
        size_t LengthEnd(size_t length) const { return LengthBegin(length + 1); }
        // The length of the part's longest key.
        size_t Longest() const { return lengthStarts.size() - 2; }
        KeyStarts::LengthSlice Slice(size_t length) const {
            return KeyStarts::LengthSlice{base, LengthBegin(length), LengthEnd(length)};
        }
    };

    size_t begin = 0;  // the positions of the keys that begin with the beginning
    size_t end = 0;
    bool wholeRun = false;  // every key of the run begins with it
    std::vector<Part> parts;
};

// The runs of the beginnings listed for typed keys of one beginning: the typed beginning
// first, then each slip, by position and then by letter.
struct TypoKeyPlan {
    std::vector<TypoKeyRun> runs;
};

class TypoKeyPlans {
  public:
    // Runs kept in each generation: a plan holds a dozen, a long input with its fuzzy
    // variants needs a few plans.
    static constexpr size_t kMaxRuns = 256;

    // The plan for typed keys that begin with `beginning` in these starts. Valid until the
    // next For or Clear.
    TypoKeyPlan& For(const KeyBlockSpan& span, const KeyStarts& starts, std::string_view beginning);
    // To be called whenever the starts are listed again or follow a change, and whenever
    // the key signatures are forgotten.
    void Clear() { m_plans.Clear(); }

  private:
    GenerationalCache<std::string, TypoKeyPlan> m_plans{kMaxRuns};
};
