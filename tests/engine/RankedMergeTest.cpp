// The three-way merge of a learned order: what either side learned since the state both grew
// from is kept, and a side that changed nothing never undoes the other's learning.
#include "RankedMerge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Items = std::vector<RankedItem>;

std::vector<std::pair<uint32_t, int>> Pairs(const Items& items) {
    std::vector<std::pair<uint32_t, int>> pairs;
    for (const RankedItem& item : items) {
        pairs.emplace_back(item.id, item.frequency);
    }
    return pairs;
}

struct MergeCase {
    const char* what;
    Items ours;
    Items base;
    Items theirs;
    Items want;
};

TEST(RankedMerge, KeepsWhatEachSideLearned) {
    const Items base{{1, 20}, {2, 19}, {3, 10}};
    const MergeCase cases[] = {
        {"only theirs changed: their order",
         base,
         base,
         {{2, 21}, {1, 20}, {3, 10}},
         {{2, 21}, {1, 20}, {3, 10}}},
        {"only ours changed: ours",
         {{2, 21}, {1, 20}, {3, 10}},
         base,
         base,
         {{2, 21}, {1, 20}, {3, 10}}},
        {"both raised one: both steps count",
         {{2, 21}, {1, 20}, {3, 10}},
         base,
         {{2, 21}, {1, 20}, {3, 10}},
         {{2, 23}, {1, 20}, {3, 10}}},
        {"each raised its own",
         {{2, 21}, {1, 20}, {3, 10}},
         base,
         {{1, 20}, {2, 19}, {3, 12}},
         {{2, 21}, {1, 20}, {3, 12}}},
        {"a step down of theirs is kept",
         {{1, 20}, {2, 19}, {3, 12}},
         base,
         {{3, 31}, {1, 19}, {2, 19}},
         {{3, 31}, {1, 19}, {2, 19}}},
        {"clamped to the range",
         {{1, 30}, {2, 19}, {3, 10}},
         base,
         {{1, 30}, {2, 19}, {3, 10}},
         {{1, 31}, {2, 19}, {3, 10}}},
        {"what only ours holds keeps its place by frequency",
         {{1, 20}, {2, 19}, {3, 10}, {4, 15}},
         base,
         {{2, 25}, {1, 20}, {3, 10}},
         {{2, 25}, {1, 20}, {4, 15}, {3, 10}}},
        {"what only theirs holds is left out",
         base,
         base,
         {{9, 31}, {1, 20}, {2, 19}, {3, 10}},
         {{1, 20}, {2, 19}, {3, 10}}},
        {"at the top of the range each side's raise leads what neither moved",
         {{2, 31}, {1, 31}, {4, 31}, {3, 10}},
         {{1, 31}, {4, 31}, {2, 10}, {3, 10}},
         {{3, 31}, {1, 31}, {4, 31}, {2, 10}},
         {{2, 31}, {3, 31}, {1, 31}, {4, 31}}},
        {"no common state: the higher of the two",
         {{2, 21}, {1, 20}, {3, 10}},
         {},
         {{1, 22}, {2, 19}, {3, 10}},
         {{1, 22}, {2, 21}, {3, 10}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pairs(c.want), Pairs(MergeRankedItems(c.ours, c.base, c.theirs, {1, 31})));
    }
}

}  // namespace
