// The item change walk: after a choice, Alt+I offers the neighbours, then the first item,
// then every item in turn; reverse steps back; short lists never leave their range.
#include <gtest/gtest.h>

#include <vector>

#include "ItemChange.h"

namespace {

struct WalkCase {
    int count;
    int state;
    int chosen;
    std::vector<bool> reverse;  // one entry per press
    std::vector<int> wantIndexes;
};

const WalkCase kWalkCases[] = {
    // chose 2 of 5: 1, 3, then the first, then every item in turn
    {5, 0, 2, {false, false, false, false, false, false, false}, {1, 3, 0, 1, 2, 3, 4}},
    // chose the first: the second, then every item
    {5, 0, 0, {false, false, false}, {1, 2, 3}},
    // chose the last of 4: the one before it, then the first
    {4, 0, 3, {false, false, false}, {2, 0, 1}},
    // reverse from a choice goes to the item before it, then walks backwards
    {5, 0, 2, {true, true, true}, {1, 0, 4}},
    // reverse from the first choice wraps to the last
    {5, 0, 0, {true}, {4}},
    // forward to the third offer, then reverse returns to the remembered item
    {5, 0, 2, {false, false, false, true}, {1, 3, 0, 3}},
    // characters of a chosen text: the same walk in states 5-8
    // (the first character was also the one before: the table offers it twice)
    {3, kSelectionCharPick, 1, {false, false, false}, {0, 2, 0}},
    // two items: never outside them
    {2, 0, 1, {false, false, false, false}, {0, 1, 0, 1}},
    {1, 0, 0, {false, true, false}, {0, 0, 0}},
};

TEST(ItemChange, WalksNeighboursThenFirstThenEveryItem) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, chose " << c.chosen);
        int state = c.state;
        int index = c.chosen;
        ItemChangeMemory memory;
        std::vector<int> indexes;
        for (bool reverse : c.reverse) {
            AdvanceItemChange(state, index, c.count, reverse, memory);
            indexes.push_back(index);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, c.count);
        }
        EXPECT_EQ(c.wantIndexes, indexes);
    }
}

TEST(ItemChange, NoStoredSelectionStaysAsItIs) {
    int state = kSelectionNone;
    int index = 3;
    ItemChangeMemory memory;
    AdvanceItemChange(state, index, 5, false, memory);
    EXPECT_EQ(kSelectionNone, state);
    EXPECT_EQ(3, index);
}

}  // namespace
