// The keys a learned phrase is filed under, composed from the spellings of its characters:
// every combination of one spelling per character, the initials of two- and three-character
// phrases for the first-letter index, and the initials of longer phrases in the pinyin index.
#pragma once

#include <string>
#include <vector>

struct PhraseCharSpellings {
    std::vector<std::string> full;  // the readings with their expanded and shortened forms
    std::vector<char> letters;      // the distinct first letters of the expanded readings
};

struct PhraseKeySet {
    std::vector<std::string> full;      // pinyin index
    std::vector<std::string> initials;  // first-letter index
};

// A key is produced once, whichever list it would go to. Spellings that an index key cannot
// hold (not printable ASCII) are passed over, and so are keys longer than an index key may
// be. False when no full key results, or when the phrase would take more than
// kMaxKeysPerPhrase keys: such a phrase is not learned rather than filed under some of them.
bool ComposePhraseKeys(const std::vector<PhraseCharSpellings>& chars,
                       bool withInitialsIndex,
                       PhraseKeySet& keys);
