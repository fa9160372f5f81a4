// The find-by-parts rules: the grid of parts, its geometry and hit test, part names, which
// parts texts are searched and which result character is explained.
#include <gtest/gtest.h>

#include <string>

#include "CodePage.h"
#include "ZiPartsGrid.h"

namespace {

// Converts GBK bytes to UTF-16 so that expectations can be written as u"" literals. The size is
// passed as int, so the whole string is converted, not just the part up to the first zero byte.
std::u16string WideFromGbk(const std::string& gbk) {
    return GbkToWideString(gbk.c_str(), static_cast<int>(gbk.size()), kCodePageGbk);
}

// Checks sample cells and then whole-grid totals. Label "1" sits at index 0, its parts at 1 to 22,
// and label "2" at 23. There are 12 labels in all, no cell is Empty, and every Part holds exactly
// one two-byte code.
TEST(ZiPartsGrid, GroupsFillTheWholeGridRowByRow) {
    const std::vector<PartsCell> cells = BuildPartsCells();
    // ASSERT rather than EXPECT, so the loops below never index past the end of a short vector.
    ASSERT_EQ(static_cast<size_t>(kPartsGridCells), cells.size());
    struct Case { size_t index; PartsCellKind kind; std::u16string text; };
    const Case kCases[] = {
        {0, PartsCellKind::Label, u"1"},
        {1, PartsCellKind::Part, u"一"},
        {22, PartsCellKind::Part, u"ㄋ"},   // the last single stroke
        {23, PartsCellKind::Label, u"2"},
        {24, PartsCellKind::Part, u"二"},
        {359, PartsCellKind::Part, u"齊"},
        {360, PartsCellKind::Part, u"襄"},  // the very last cell
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.kind, cells[c.index].kind);
        EXPECT_EQ(c.text, c.kind == PartsCellKind::Label ? WideFromGbk(cells[c.index].text)
                                                         : WideFromGbk(cells[c.index].text));
    }
    int labels = 0;
    for (const PartsCell& cell : cells) {
        labels += cell.kind == PartsCellKind::Label ? 1 : 0;
        EXPECT_NE(PartsCellKind::Empty, cell.kind);
        if (cell.kind == PartsCellKind::Part) {
            // Size is in bytes: a part is one double-byte GBK code, never a label digit or a
            // longer string.
            EXPECT_EQ(2u, cell.text.size());
        }
    }
    EXPECT_EQ(12, labels);
    // The radical-area parts stay as their own codes.
    EXPECT_EQ(std::string("\xFE\x53"), cells[9].text);
}

// PartName turns a part's GBK code into a GBK name. A part with no name of its own gets the
// generic name, as the last case shows.
TEST(ZiPartsGrid, PartsAreNamed) {
    struct Case { std::string part; std::u16string name; };
    const Case kCases[] = {
        {"\xD2\xBB", u"横"},          // 一
        {"\x81\x7C", u"竖"},          // 亅
        {"\xA5\xD5", u"折"},          // フ
        {"\xE3\xDF", u"三点水"},      // 氵
        {"\xFE\x71", u"竹字头"},
        {"\xB9\xA4", u"部首"},        // 工: no name of its own
    };
    for (const Case& c : kCases) {
        // Traces the converted length rather than the bytes, which would print unreadably.
        SCOPED_TRACE(testing::Message() << WideFromGbk(c.part).size());
        const AString name = PartName(c.part);
        EXPECT_EQ(c.name, WideFromGbk(name.GetString()));
    }
}

// For 380 x 380 the numbers work out as follows. Left is 8 + 3/2 = 9, Right is 9 + 361 = 370, and
// textOffsetX is (19 - 16)/2 + 19/5 = 1 + 3 = 4.
TEST(ZiPartsGrid, GeometryAndHitTest) {
    // 380 x 380: inset 8 on each side, 364 / 19 = 19 per cell, 3 pixels left over, centred.
    const PartsGridGeometry grid = ComputePartsGrid(380, 380);
    EXPECT_EQ(19, grid.cellWidth);
    EXPECT_EQ(9, grid.left);
    EXPECT_EQ(9 + 19 * 19, grid.Right());
    EXPECT_EQ((19 - 16) / 2 + 19 / 5, grid.textOffsetX);
    struct Case { int x; int y; int column; int row; };
    // Column 0 spans x 9 to 27 and x 28 starts column 1. 369 is the last pixel of the last cell. 8
    // and 370 lie just outside, on either axis.
    const Case kCases[] = {
        {9, 9, 0, 0}, {27, 27, 0, 0}, {28, 9, 1, 0}, {369, 369, 18, 18},
        {8, 50, -1, -1}, {370, 50, -1, -1}, {50, 370, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const PartsHit hit = HitTestPartsGrid(grid, c.x, c.y);
        EXPECT_EQ(c.column, hit.column);
        EXPECT_EQ(c.row, hit.row);
    }
    const PartsHit hit = HitTestPartsGrid(grid, 30, 50);
    // (30, 50) falls in column (30-9)/19 = 1 and row (50-9)/19 = 2. cellLeft is 9 + 19 + 4/3 = 29.
    EXPECT_EQ(9 + 19 + grid.textOffsetX / 3, hit.cellLeft);
    // Index is row-major: row times kPartsGridSide plus column.
    EXPECT_EQ(2 * kPartsGridSide + 1, hit.Index());
    // A zero-sized window has no cells, so any point misses.
    EXPECT_FALSE(HitTestPartsGrid(ComputePartsGrid(0, 0), 0, 0).IsCell());
}

// SplitPartsText accepts text only when every byte pair is an assigned two-byte code. Any
// single-byte character or unassigned pair rejects the whole text and leaves no parts. Empty text
// is accepted with zero parts.
TEST(ZiPartsGrid, OnlyAssignedTwoByteCharactersAreSearched) {
    struct Case { const char* name; std::string text; bool want; size_t parts; };
    const Case kCases[] = {
        {"two parts", "\xE3\xDF\xC4\xBE", true, 2},              // 氵木
        {"one Latin letter", "a", false, 0},
        {"Latin among parts", "\xE3\xDF" "a" "\xC4\xBE", false, 0},
        {"trailing Latin", "\xE3\xDF" "a", false, 0},
        {"unassigned gap", "\xE3\xDF\xAA\xA1", false, 0},
        {"radical-area part", "\xFE\x53", true, 1},
        {"empty", "", true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AStringArray parts;
        EXPECT_EQ(c.want, SplitPartsText(AString(c.text.c_str()), parts));
        EXPECT_EQ(c.parts, static_cast<size_t>(parts.GetSize()));
    }
}

// The smaller end of the selection is explained, whichever way it runs, and it is clamped to the
// last character. So {4,2} gives 2, and {5,5} or {9,9} on length 5 give 4. Empty text gives -1.
TEST(ZiPartsGrid, ExplainsTheCharacterAtTheCaret) {
    struct Case { int start; int end; int length; int want; };
    const Case kCases[] = {
        {0, 0, 5, 0}, {2, 2, 5, 2}, {2, 4, 5, 2}, {4, 2, 5, 2},
        {5, 5, 5, 4},   // after the last character: the last
        {9, 9, 5, 4}, {0, 0, 0, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " of " << c.length);
        EXPECT_EQ(c.want, CharToExplain(c.start, c.end, c.length));
    }
}

// Runs split at the two offsets 10 and 30. The third run ends at -1, and the fourth is bold with
// colour value 0x0000FF. Scope settings outside the accepted range fall back to 0, while 2 is
// kept.
TEST(ZiPartsGrid, ExplanationRunsAndScope) {
    const std::vector<InfoRun> runs = CharInfoRuns(10, 30);
    ASSERT_EQ(4u, runs.size());
    EXPECT_EQ(10, runs[0].end);
    EXPECT_EQ(10, runs[1].start);
    EXPECT_EQ(30, runs[2].start);
    EXPECT_EQ(-1, runs[2].end);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(0x0000FFu, runs[3].color);
    for (int setting : {-1, 3, 99}) {
        EXPECT_EQ(0, PartsScopeIndex(setting));
    }
    EXPECT_EQ(2, PartsScopeIndex(2));
}

}  // namespace
