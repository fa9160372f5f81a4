/*
 * Tests the symbol pane's pure helpers: mapping a key to a row and column of the keyboard grid,
 * and reading a page's symbol at a cell with or without shift. They also pair opening marks with
 * closing ones, hit-test and size the pane from a cell size, list the pages of the more menu, and
 * place the pane clear of the caret. Out-of-range pages, rows and cells are expected to read as 0,
 * null or an empty result rather than fail.
 */
#include "SymbolPaneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SymbolTable.h"

namespace {

TEST(SymbolCellOfKey, FollowsTheKeyboardRows) {
    const struct {
        int vk;
        SymbolCell cell;
    } cases[] = {
        {0xC0, {0, 0}},  {'1', {0, 1}},  {'9', {0, 9}},  {'0', {0, 10}}, {0xBD, {0, 11}},
        {0xBB, {0, 12}}, {'Q', {1, 0}},  {'P', {1, 9}},  {0xDB, {1, 10}}, {0xDC, {1, 12}},
        {'A', {2, 0}},   {'L', {2, 8}},  {0xBA, {2, 9}}, {0xDE, {2, 10}}, {'Z', {3, 0}},
        {'M', {3, 6}},   {0xBC, {3, 7}}, {0xBF, {3, 9}}, {' ', {}},       {0x70, {}},
    };
    // Keys outside the four grid rows, such as space, map to a default-constructed SymbolCell.
    for (const auto& c : cases)
        EXPECT_EQ(c.cell, SymbolCellOfKey(c.vk)) << c.vk;
}

TEST(SymbolAt, ReadsThePageOrItsShiftedVariant) {
    const struct {
        const char* what;
        int page, row, column;
        bool shifted;
        uint16_t want;
    } cases[] = {
        {"first special symbol", 0, 0, 0, false, 0xA1AA},
        {"Russian a", 7, 1, 0, false, 0xA7D1},
        {"Russian capital A", 7, 1, 0, true, 0xA7A1},
        {"shift on a page without variant", 0, 0, 0, true, 0xA1AA},
        {"empty cell", 2, 0, 0, false, 0},
        {"value without a lead byte", 6, 3, 8, false, 0},
        {"past the row's keys", 0, 3, 10, false, 0},
        {"unknown page", 17, 0, 0, false, 0},
        {"negative row", 0, -1, 0, false, 0},
    };
    // A page without a shifted variant returns the unshifted value. An empty cell, a value without
    // a lead byte, a column past the row's keys, page 17 or a negative row all give 0, and page 16
    // is the last page with a name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, SymbolAt(c.page, c.row, c.column, c.shifted));
    }
    EXPECT_STREQ("PianPang 3,etc", SymbolPageName(16));
    EXPECT_EQ(nullptr, SymbolPageName(17));
}

TEST(ClosingPartner, OnlyOpeningSymbolsHaveOne) {
    EXPECT_EQ(0xA1B7, ClosingPartner(0xA1B6));  // book-title marks
    EXPECT_EQ(0, ClosingPartner(0xA1B7));       // a closing mark has no partner
    EXPECT_EQ(0xA97B, ClosingPartner(0xA97A));  // the last pair
    EXPECT_EQ(0, ClosingPartner(0xA1AA));
}

TEST(SymbolPaneHitTest, FindsCellsAndButtons) {
    // Font 12 gives 28-pixel cells, and the pane is 13 cells by 5 plus 8. Cells start at x 4 and y
    // 2, with each lower row set further in (row 2 by 36, row 3 by 56), and the close button sits
    // in row 3's left gap. The fifth row holds page buttons in two 14-high halves plus the more
    // button, and the space right of row 3's last key is options.
    const int c = SymbolCellSize(12);  // 28
    ASSERT_EQ(28, c);
    EXPECT_EQ((UiSize{13 * 28 + 8, 5 * 28 + 8}), SymbolPaneSize(c));
    const struct {
        const char* what;
        UiPoint point;
        SymbolHit hit;
        int row, column, button;
    } cases[] = {
        {"first cell", {5, 3}, SymbolHit::Cell, 0, 0, -1},
        {"last cell of row 0", {4 + 12 * 28 + 1, 3}, SymbolHit::Cell, 0, 12, -1},
        {"row 2 starts 1.3 cells in", {4 + 36 + 1, 2 + 56 + 1}, SymbolHit::Cell, 2, 0, -1},
        {"left of row 2", {10, 2 + 56 + 1}, SymbolHit::Nothing, -1, -1, -1},
        {"row 3 cell 9", {4 + 56 + 9 * 28 + 1, 2 + 84 + 1}, SymbolHit::Cell, 3, 9, -1},
        {"close", {6, 3 * 28 + 3}, SymbolHit::Close, -1, -1, -1},
        {"page button 3", {200, 2 + 4 * 28 + 14 + 1}, SymbolHit::PageButton, -1, -1, 3},
        {"page button 0", {9, 2 + 4 * 28 + 1}, SymbolHit::PageButton, -1, -1, 0},
        {"more", {13 * 28, 2 + 4 * 28 + 14 + 1}, SymbolHit::More, -1, -1, -1},
        {"options right of the last key", {4 + 56 + 10 * 28 + 8, 2 + 84 + 8}, SymbolHit::Options,
         -1, -1, -1},
    };
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.what);
        const SymbolHitResult hit = SymbolPaneHitTest(c, c2.point);
        EXPECT_EQ(c2.hit, hit.what);
        EXPECT_EQ((SymbolCell{c2.row, c2.column}), hit.cell);
        EXPECT_EQ(c2.button, hit.button);
    }
}

TEST(MoreMenuPages, LeavesOutTheFourthButtonsPage) {
    // Pages 3 to 16 are 14, and leaving out page 7 leaves 13.
    const std::vector<int> pages = MoreMenuPages(7);
    EXPECT_EQ(13u, pages.size());
    EXPECT_EQ(3, pages.front());
    EXPECT_EQ(16, pages.back());
    EXPECT_EQ(pages.end(), std::find(pages.begin(), pages.end(), 7));
}

TEST(PlaceSymbolPane, KeepsClearOfTheCaret) {
    const UiRect work = {0, 0, 1000, 700};
    const UiSize pane = {372, 148};
    const struct {
        const char* what;
        UiPoint caret;
        UiPoint current;
        bool placed;
        UiPoint want;
    } cases[] = {
        {"no caret keeps the stored place", {0, 0}, {5, 6}, true, {5, 6}},
        {"first showing, bottom right", {100, 100}, {}, false, {605, 516}},
        {"first showing over the caret", {900, 650}, {}, false, {605, 466}},
        {"caret far away", {100, 100}, {605, 516}, true, {605, 516}},
        {"caret low under the pane", {700, 600}, {605, 516}, true, {605, 46}},
        {"caret high under the pane", {700, 60}, {605, 40}, true, {605, 516}},
    };
    // A {0,0} caret counts as no caret and keeps the stored place. A first showing goes to 605,516
    // unless that covers the caret: 650 lies inside 516..664, so the pane rises to 466 and ends at
    // 614. A caret under an already placed pane moves it to the far end, top 46 or bottom 516.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, PlaceSymbolPane(c.caret, pane, c.current, c.placed, work));
    }
}

}  // namespace
