// Merging two copies of a learned order that grew apart from one common state: a key block
// of a phrase index (phrases with frequencies) or a group of the learned character order
// (characters with frequencies). What each side learned since the common state is kept.
#pragma once

#include <cstdint>
#include <vector>

struct RankedItem {
    uint32_t id;    // what is ranked: a phrase offset, a character code
    int frequency;  // higher goes first
};

struct FrequencyRange {
    int lowest;
    int highest;
};

// True when both hold the same items with the same frequencies in the same order.
bool SameRankedItems(const std::vector<RankedItem>& a, const std::vector<RankedItem>& b);

// The merge of `ours` and `theirs`, both grown from `base`: the items of ours (no other),
// each with ours' frequency moved by what theirs changed it by since base (clamped to the
// range), in falling frequency. When only theirs changed, their order is kept; when only
// ours changed, ours is returned. An item that base lacks takes the higher of the two.
std::vector<RankedItem> MergeRankedItems(const std::vector<RankedItem>& ours,
                                         const std::vector<RankedItem>& base,
                                         const std::vector<RankedItem>& theirs,
                                         FrequencyRange range);
