// The ground a merge does our edits again on: their order, with what only ours held before
// the edits kept where it stood, and the bound on the edits kept.
#include "RankedMerge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Items = std::vector<RankedItem>;

// Reducing items to id and frequency pairs lets EXPECT_EQ compare and print both fields.
std::vector<std::pair<uint32_t, int>> Pairs(const Items& items) {
    std::vector<std::pair<uint32_t, int>> pairs;
    for (const RankedItem& item : items) {
        pairs.emplace_back(item.id, item.frequency);
    }
    return pairs;
}

// ours is the current list, before the list our edits started from, theirs the other side's list,
// and want the expected rebase.
struct RebaseCase {
    const char* what;
    Items ours;
    Items before;
    Items theirs;
    Items want;
};

TEST(RankedMerge, RebaseTakesTheirOrderAndKeepsWhatOnlyOursHeld) {
    const Items three{{1, 20}, {2, 19}, {3, 10}};
    // The result takes the order and frequencies from theirs. An item only ours and before hold
    // keeps before's frequency and follows the item it followed in before, for example 4 at 15
    // after 1. An item only ours holds is left out, as is one only theirs holds.
    const RebaseCase cases[] = {
        {"their order and frequencies",
         three,
         three,
         {{2, 25}, {3, 12}, {1, 11}},
         {{2, 25}, {3, 12}, {1, 11}}},
        {"what only theirs holds is left out",
         three,
         three,
         {{9, 31}, {1, 20}, {2, 19}, {3, 10}},
         three},
        {"an item only ours held goes after the one it followed",
         {{4, 31}, {1, 20}, {2, 19}, {3, 10}},
         {{1, 20}, {4, 15}, {2, 19}, {3, 10}},
         {{3, 30}, {2, 29}, {1, 20}},
         {{3, 30}, {2, 29}, {1, 20}, {4, 15}}},
        {"an item only ours held at the front stays at the front",
         {{4, 31}, {1, 20}},
         {{4, 25}, {1, 20}},
         {{1, 22}},
         {{4, 25}, {1, 22}}},
        {"items neither holds are left to the caller",
         {{5, 31}, {1, 20}},
         {{1, 20}},
         {{1, 21}},
         {{1, 21}}},
        {"an item theirs lists twice is taken once",
         three,
         three,
         {{1, 20}, {1, 20}, {2, 19}, {3, 10}},
         three},
    };
    for (const RebaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pairs(c.want), Pairs(RebaseRankedItems(c.ours, c.before, c.theirs)));
    }
}

TEST(RankedMerge, MissingItemsGoAfterEveryItemOfTheirFrequency) {
    Items items{{1, 20}, {2, 15}, {3, 10}};
    // Item 3 is already present and is not added twice. Item 4 at 15 goes after 2, which has the
    // same frequency, and 6 at 1 goes last.
    AddMissingByFrequency(items, {{3, 10}, {4, 15}, {5, 31}, {6, 1}});
    EXPECT_EQ(Pairs(Items{{5, 31}, {1, 20}, {2, 15}, {4, 15}, {3, 10}, {6, 1}}), Pairs(items));
}

TEST(RankedMerge, OnlyTheNewestEditsAreKept) {
    std::vector<RankedEdit> edits;
    // One edit more than the bound means the oldest, id 0, must be dropped, leaving consecutive
    // ids in order with the newest last.
    for (uint32_t id = 0; id < kMaxRankedEdits + 1; ++id) {
        AddRankedEdit(edits, {RankedEditKind::Raise, id});
    }
    ASSERT_LE(edits.size(), kMaxRankedEdits);
    EXPECT_EQ(kMaxRankedEdits, edits.back().id);
    for (size_t i = 1; i < edits.size(); ++i) {
        EXPECT_EQ(edits[i - 1].id + 1, edits[i].id);
    }
}

}  // namespace
