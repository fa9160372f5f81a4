// Maps corpus weights onto the phrase frequency levels. The weights are bimodal (a quarter of
// the words have weight 0 or 1) and long-tailed, so a plain log scale would crowd most words
// into a few levels; the scale is fitted to the weights' own percentiles instead.
#pragma once

#include <cstdint>
#include <vector>

namespace zlt::datagen {

struct FrequencyScale {
    std::uint64_t low = 1;   // weights at or below this share the lowest scaled level
    std::uint64_t high = 2;  // weights at or above this reach the top level
};

// low = 5th percentile and high = 99.9th percentile of the weights above 1.
FrequencyScale FitFrequencyScale(const std::vector<std::uint64_t>& weights);

// Weight 0 or 1 gives kLowestGeneratedLevel; others are placed logarithmically between
// low and high on the levels above it, up to kTopLevel.
std::uint8_t LevelOf(std::uint64_t weight, const FrequencyScale& scale);

}  // namespace zlt::datagen
