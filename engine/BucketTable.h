// Start offsets of the key blocks of a phrase index or of the syllable key table, one per
// pair of first key letters, so that a lookup starts near its key.
#pragma once

#include <cstdint>

constexpr int kBucketCount = 2500;  // 50 first letters x 50 second letters

struct BucketTable {
    uint32_t offsets[kBucketCount];
};

static_assert(sizeof(BucketTable) == 10000);
