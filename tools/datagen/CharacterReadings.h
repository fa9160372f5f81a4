// Chooses each character's readings with tones and a typing weight per reading.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContentModel.h"
#include "RimeDictReader.h"
#include "UnihanReader.h"

namespace zlt::datagen {

struct WeightedSyllable {
    std::string syllable;
    std::uint64_t weight = 0;
};

using CharReadingWeights = std::unordered_map<char32_t, std::vector<WeightedSyllable>>;

// The single-character rows of a pinyin dictionary, per character in file order; a repeated
// (character, syllable) row keeps the larger weight.
CharReadingWeights CharReadingWeightsOf(const std::vector<RimeDictRow>& rows);

// A character's readings: Unihan's mainland fields (kMandarin, kTGHZ2013, kXHC1983; the
// archaic-heavy kHanyuPinyin only when those are empty), without syllables the engine cannot
// type; when nothing is left, the dictionary's syllables (without tones). Ordered by the
// dictionary weight, ties in source order; at most kMaxReadingsPerChar.
std::vector<CharReading> ChooseReadings(const UnihanChar* unihan,
                                        const std::vector<WeightedSyllable>* weights);

}  // namespace zlt::datagen
