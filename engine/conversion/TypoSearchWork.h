// What the typo search works with, kept from one search to the next: a long input with its
// fuzzy variants runs thousands of searches, and making this room afresh for each cost it
// more than its own listing did.
#pragma once

#include <cstdint>
#include <vector>

#include "AscendingRuns.h"
#include "TypoDistance.h"

struct TypoSearchWork {
    std::vector<int> bitLimits;       // the signature filter's, by length
    std::vector<uint32_t> slots;      // of one slice
    std::vector<uint32_t> found;      // of one listed beginning
    std::vector<uint32_t> positions;  // of every listed beginning
    AscendingRunsSorter sorter;
    TypoDistanceBound bound;
    TypoDistanceBelowToText distance;
};
