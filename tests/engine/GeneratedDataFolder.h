// A data folder of the shape the program ships, written by our own writers: the search
// fixture's syllables (order list, key table, readings) and, as phrases, the fixture's own
// and every two-character combination of its characters - thousands of phrases over hundreds
// of keys in a 4-byte pinyin index and a first-letter index.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "SearchFixture.h"

// leftOut: GBK texts of phrases the tests teach.
inline std::vector<PhraseRecord> GeneratedPhrases(const std::set<std::string>& leftOut = {}) {
    std::vector<SyllableRecord> syllables;
    std::vector<PhraseRecord> phrases;
    std::string error;
    EXPECT_TRUE(ParseSyllableDescription(kSearchSyllables, syllables, error)) << error;
    EXPECT_TRUE(ParsePhraseDescription(kSearchPhrases, phrases, error)) << error;
    std::set<std::string> texts(leftOut);
    for (const PhraseRecord& phrase : phrases) {
        texts.insert(phrase.text);
    }
    std::vector<std::pair<std::string, std::string>> chars;  // GBK character, first reading
    std::set<std::string> seen;
    for (const SyllableRecord& record : syllables) {
        for (size_t i = 0; i + 1 < record.chars.size(); i += 2) {
            if (seen.insert(record.chars.substr(i, 2)).second) {
                chars.emplace_back(record.chars.substr(i, 2), record.syllable);
            }
        }
    }
    for (size_t first = 0; first < chars.size(); ++first) {
        for (size_t second = 0; second < chars.size(); ++second) {
            PhraseRecord phrase;
            phrase.text = chars[first].first + chars[second].first;
            phrase.readings = {{chars[first].second, chars[second].second}};
            phrase.frequency = static_cast<uint8_t>(1 + (first * 7 + second) % 30);
            if (texts.insert(phrase.text).second) {
                phrases.push_back(phrase);
            }
        }
    }
    return phrases;
}

// The phrase files, the character order and the readings; false with the reason.
inline bool WriteGeneratedDataFolder(const std::string& folder,
                                     const std::set<std::string>& leftOut,
                                     std::string& error) {
    PhraseDictBytes phrases;
    if (!WritePhraseDict(GeneratedPhrases(leftOut), kWideEntryWidth, phrases, error) ||
        !SavePhraseDict(folder, phrases, error) ||
        !SaveCharOrder(folder, CharOrderFrom(kSearchSyllables), error)) {
        return false;
    }
    const std::vector<uint8_t> readings = ReadingsTableOf(kSearchSyllables);
    if (!WriteFileBytes(folder + "ch2pypz1.bin", readings)) {
        error = "ch2pypz1.bin not written";
        return false;
    }
    return true;
}
