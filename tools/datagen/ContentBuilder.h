// Builds the whole data content from the loaded sources: the single entry point the file
// writers start from.
#pragma once

#include <cstddef>
#include <vector>

#include "ContentModel.h"
#include "DataSources.h"
#include "PhraseSelection.h"

namespace zlt::datagen {

struct BuildReport {
    PhraseSelectionStats phrases;
    std::vector<char32_t> hanWithoutReading;  // GBK Han characters left out of `chars`
    std::size_t readingsWithoutTone = 0;      // readings only the pinyin dictionary gave
};

DataContent BuildContent(const SourceData& sources, BuildReport* report);

struct ContentCounts {
    std::size_t chars = 0;
    std::size_t commonChars = 0;
    std::size_t charsWithStrokes = 0;
    std::size_t readings = 0;  // (character, syllable) pairs
    std::size_t polyphonicChars = 0;
    std::size_t syllables = 0;
    std::size_t phrases = 0;
    std::size_t phraseTextBytes = 0;
    std::size_t traditionalForms = 0;  // GBK characters with any Big5 form
    std::size_t traditionalPairs = 0;  // ... of which the form is another character
};

ContentCounts CountContent(const DataContent& content);

}  // namespace zlt::datagen
