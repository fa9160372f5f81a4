// The candidate order dialog's list editing and grid hit test, on a list of a few groups.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/TempFolder.h"
#include "CharOrderEditing.h"
#include "OrderListFixture.h"

namespace {

// Keeps only each code's trail byte as an offset from 0xA1, so trail 0xAB gives 10. The lead byte
// is ignored, so the vectors name positions within the fixture's list.
std::vector<int> Trails(const std::vector<GbkCode>& chars) {
    std::vector<int> trails;
    for (GbkCode ch : chars) {
        trails.push_back(TrailByte(ch) - 0xA1);
    }
    return trails;
}

TEST(CharOrderEditing, MissingAdjustedListIsMadeFromTheFixedOne) {
    TempFolder dir;
    const std::string fixed = dir.Write("gbkflat.dic", MakeOrderList());
    DataFileBuffer list;
    // The adjusted file is missing, so it is made as a copy of the fixed list, and that copy is
    // also what gets loaded.
    ASSERT_TRUE(LoadAdjustedOrder(dir.File("flatAdjust.dic"), fixed, list));
    EXPECT_EQ(MakeOrderList(), TempFolder::Read(dir.File("flatAdjust.dic")));
    EXPECT_EQ(120u, list.Size());

    // An existing adjusted list is read as it is; a short one is refused.
    dir.Write("flatAdjust.dic", std::string(100, 'x'));
    // A 100-byte file is taken as it stands while a 99-byte one is refused. Failing to find either
    // file is also refused.
    ASSERT_TRUE(LoadAdjustedOrder(dir.File("flatAdjust.dic"), fixed, list));
    EXPECT_EQ('x', list.Data()[0]);
    dir.Write("flatAdjust.dic", std::string(99, 'x'));
    EXPECT_FALSE(LoadAdjustedOrder(dir.File("flatAdjust.dic"), fixed, list));
    EXPECT_FALSE(LoadAdjustedOrder(dir.File("none.dic"), dir.File("nofixed.dic"), list));
}

TEST(CharOrderEditing, MovedCharactersAreWrittenBackIntoTheirGroupOnly) {
    TempFolder dir;
    DataFileBuffer list;
    const std::string bytes = MakeOrderList();
    list.Assign(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // With this fixture, the group {4, 10} reads the four characters whose trail offsets are 10 to
    // 13.
    const CharGroup group{4, 10};
    std::vector<GbkCode> chars = GroupChars(list, kPlainRecordWidth, group);
    ASSERT_EQ((std::vector<int>{10, 11, 12, 13}), Trails(chars));
    ASSERT_TRUE(MoveCharInGroup(chars, 3, 0));
    ASSERT_TRUE(WriteGroupChars(list, group, chars));
    EXPECT_EQ((std::vector<int>{13, 10, 11, 12}), Trails(GroupChars(list, kPlainRecordWidth, group)));
    // The single-character groups just before and after the edited one still hold 9 and 14, so the
    // write stayed inside its group.
    EXPECT_EQ((std::vector<int>{9}), Trails(GroupChars(list, kPlainRecordWidth, CharGroup{1, 9})));
    EXPECT_EQ((std::vector<int>{14}), Trails(GroupChars(list, kPlainRecordWidth, CharGroup{1, 14})));

    // A group past the end of the list or of another size is never written.
    EXPECT_FALSE(WriteGroupChars(list, CharGroup{4, 58}, chars));
    // The list is now three characters long against a group of four, and a size mismatch is
    // refused.
    chars.pop_back();
    EXPECT_FALSE(WriteGroupChars(list, group, chars));

    ASSERT_TRUE(SaveAdjustedOrder(dir.File("flatAdjust.dic"), list));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.Data()), list.Size()),
              TempFolder::Read(dir.File("flatAdjust.dic")));
}

// The character is taken out first and then inserted at the drop index of the shortened list. For
// example, 0 to 2 on 0,1,2,3 leaves 1,2,3 and then gives 1,2,0,3. A source outside the list, a
// negative target or a drop on itself returns false and leaves the list as it was.
TEST(CharOrderEditing, MoveTakesOutThenInsertsAtTheDropIndex) {
    struct Case { int from; int to; bool moved; std::vector<int> want; };
    const Case kCases[] = {
        {0, 2, true, {1, 2, 0, 3}},
        {3, 1, true, {0, 3, 1, 2}},
        {1, 1, false, {0, 1, 2, 3}},  // dropped on itself
        {4, 0, false, {0, 1, 2, 3}},
        {0, -1, false, {0, 1, 2, 3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        std::vector<GbkCode> chars;
        for (int i = 0; i < 4; ++i) {
            chars.push_back(MakeGbkCode(0xB0, static_cast<uint8_t>(0xA1 + i)));
        }
        EXPECT_EQ(c.moved, MoveCharInGroup(chars, c.from, c.to));
        EXPECT_EQ(c.want, Trails(chars));
    }
}

// Input is lowercased, the shorthand xio is expanded to xiao, and input is cut to 31 letters.
TEST(CharOrderEditing, SyllableInputIsCutLoweredAndExpanded) {
    EXPECT_EQ("zhang", SyllableFromInput("ZHAng"));
    EXPECT_EQ("xiao", SyllableFromInput("xio"));
    EXPECT_EQ(std::string(31, 'a'), SyllableFromInput(std::string(40, 'A')));
}

// Rows are 30 high and hold ten cells, so a count of 12 leaves two cells on the second row. In
// half mode a point finds a gap instead: the left half of cell 0 gives gap 0 and its right half
// gives gap 1. The right half of cell 9 would give gap 10, which lies beyond the row, so it gives
// -1.
TEST(CharOrderEditing, GridHitTestFindsCellsAndGaps) {
    // 450 x 225 client: inset 10 and 5, cells 43 wide.
    const CharGrid grid = ComputeCharGrid(450, 225);
    ASSERT_EQ(10, grid.left);
    ASSERT_EQ(5, grid.top);
    ASSERT_EQ(43, grid.cellWidth);
    struct Case { int count; int x; int y; bool half; int want; };
    const Case kCases[] = {
        {12, 11, 6, false, 0},
        {12, 10 + 43 * 9 + 1, 6, false, 9},
        {12, 10 + 43 + 1, 5 + 30 + 1, false, 11},  // second row holds two
        {12, 10 + 43 * 2 + 1, 5 + 30 + 1, false, -1},
        {12, 10 + 43 + 1, 5 + 60 + 1, false, -1},  // no third row
        {12, 9, 6, false, -1},
        {12, 11, 4, false, -1},
        {12, 10 + 43 - 20, 6, true, 1},  // right half of cell 0 is the gap before 1
        {12, 10 + 20, 6, true, 0},
        {12, 10 + 43 * 9 + 30, 6, true, -1},  // past the last gap of the row
        {0, 11, 6, false, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.count << " (" << c.x << "," << c.y << ") " << c.half);
        EXPECT_EQ(c.want, HitTestCharCell(grid, c.count, c.x, c.y, c.half));
    }
}

}  // namespace
