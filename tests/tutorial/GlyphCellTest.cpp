#include "GlyphCell.h"

#include <gtest/gtest.h>

namespace {

using tutorial::GlyphCell;

struct CellCase {
    uint16_t code;
    int x, y, sheet;
};

const CellCase kCellCases[] = {
    {0xA1A1, 0, 0, 0},                 // cell 0
    {0xA1A2, 16, 0, 0},                // cell 1
    {0xA1C0, 31 * 16, 0, 0},           // cell 31: last column of the first row
    {0xA1C1, 0, 16, 0},                // cell 32 wraps to the next row
    {0xA7FE, (657 % 32) * 16, (657 / 32) * 16, 0},  // last symbol cell 657
    {0xB0A1, 18 * 16, 20 * 16, 0},     // first character: cell 658
    {0xF7FE, 1 * 16, 880, 3},          // last character: cell 7425
    {0xE946, 0, 56 * 16, 3},           // the two codes with cells of their own
    {0xA9A4, 16, 56 * 16, 3},
    {0xA8A1, 18 * 16, 20 * 16, 0},     // row A8 is off the sheets: the formula lands on cell 658
};

TEST(GlyphCell, MapsCodesToSheetPositions) {
    for (const CellCase& c : kCellCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        int x = -1, y = -1, sheet = -1;
        ASSERT_TRUE(GlyphCell(c.code, &x, &y, &sheet));
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.sheet, sheet);
    }
}

TEST(GlyphCell, SheetStartsEveryFiftyNineRows) {
    // Index 59 * 32 is the first cell of sheet 1; the one before it ends sheet 0.
    const int firstOfSheet1 = 59 * 32 - tutorial::kSymbolCells;
    const uint16_t code = static_cast<uint16_t>((0xB0 + firstOfSheet1 / 94) << 8 | (0xA1 + firstOfSheet1 % 94));
    const uint16_t before = static_cast<uint16_t>(code - 1);
    int x, y, sheet;
    ASSERT_TRUE(GlyphCell(code, &x, &y, &sheet));
    EXPECT_EQ(1, sheet);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    ASSERT_TRUE(GlyphCell(before, &x, &y, &sheet));
    EXPECT_EQ(0, sheet);
    EXPECT_EQ(31 * 16, x);
    EXPECT_EQ(58 * 16, y);
}

TEST(GlyphCell, EveryCellStaysInsideItsSheet) {
    // Any code at all, including GBK codes off the sheets, must give a position a glyph copy
    // can read without leaving the bitmap, or no position.
    for (int code = 0; code <= 0xFFFF; ++code) {
        int x = -1, y = -1, sheet = -1;
        if (!GlyphCell(static_cast<uint16_t>(code), &x, &y, &sheet)) {
            continue;
        }
        ASSERT_GE(sheet, 0) << std::hex << code;
        ASSERT_LT(sheet, tutorial::kSheetCount) << std::hex << code;
        ASSERT_GE(x, 0) << std::hex << code;
        ASSERT_LE(x + 16, tutorial::kSheetWidth) << std::hex << code;
        ASSERT_GE(y, 0) << std::hex << code;
        ASSERT_LE(y + 16, tutorial::kSheetHeight) << std::hex << code;
    }
}

TEST(GlyphCell, RejectsCodesWithBytesBelowTheGb2312Range) {
    // GBK's extension areas (lead 0x81..0xA0 or trail below 0xA1) have no cell; the row
    // formula would give them a negative index and a sheet before the first.
    for (uint16_t code : {0x8140, 0x81A1, 0xA0FE, 0xB040, 0xD7A0, 0x4141}) {
        int x, y, sheet;
        EXPECT_FALSE(GlyphCell(code, &x, &y, &sheet)) << std::hex << code;
    }
}

}  // namespace
