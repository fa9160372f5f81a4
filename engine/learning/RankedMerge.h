// Merging two copies of a learned order that grew apart: a key block of a phrase index
// (phrases with frequencies) or a group of the learned character order (characters with
// frequencies). What the other copy saved is taken as it stands and what this process did
// since its copy was last in step with the folder (each choice, each phrase learned into the
// list) is done again on top of it, as if it had been done after the other's save. A merge of
// states alone cannot tell a choice from what a choice did to the items behind it (they step
// down, or up to stay close to the one before): added up from both sides, those side effects
// lifted an item neither side chose ahead of a chosen one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RankedItem {
    uint32_t id;    // what is ranked: a phrase offset, a character code
    int frequency;  // higher goes first
};

// One thing done to a ranked list.
enum class RankedEditKind : uint8_t {
    Raise,  // the item was chosen
    Learn,  // the item was put into the list
};

struct RankedEdit {
    RankedEditKind kind;
    uint32_t id;
};

// A list as it was when it was last in step with the folder, and what was done to it since,
// oldest first.
struct RankedListEdits {
    std::vector<RankedItem> before;
    std::vector<RankedEdit> edits;
};

// At most this many edits are kept per list. Beyond that the oldest are dropped: by then
// later choices in the same list have mostly overtaken their effect.
constexpr size_t kMaxRankedEdits = 256;

void AddRankedEdit(std::vector<RankedEdit>& edits, RankedEdit edit);

// True when both hold the same items with the same frequencies in the same order.
bool SameRankedItems(const std::vector<RankedItem>& a, const std::vector<RankedItem>& b);

// The list to do our edits again on: the items of theirs that ours holds, in their order and
// with their frequencies, and each item of `before` that theirs lacks (one ours held before
// the edits) right after the item it followed in `before`. Items of ours that neither holds
// are left to the caller.
std::vector<RankedItem> RebaseRankedItems(const std::vector<RankedItem>& ours,
                                          const std::vector<RankedItem>& before,
                                          const std::vector<RankedItem>& theirs);

// Adds the items of `ours` that `items` lacks, each after every item of at least its
// frequency.
void AddMissingByFrequency(std::vector<RankedItem>& items, const std::vector<RankedItem>& ours);
