// Cells are squares of one side c; the grid has four key rows with the keyboard's stagger,
// the page buttons, "Close" and "More..." sit under it.
#include "SymbolPaneLayout.h"

#include <cstring>

#include "SymbolTable.h"
#include "VirtualKeys.h"

namespace {

// The left inset of the grid and of the Close button, and the gap on each side of More.
constexpr int kMargin = 4;
constexpr int kGridTop = 2;
// Row offsets in tenths of a cell: the keyboard's stagger.
constexpr int kRowOffsetTenths[kSymbolRows] = {0, 0, 13, 20};
// 24 tenths, so a cell is 2.4 font pixels truncated: a font height of 15 gives 15 * 24 / 10 = 36.
constexpr int kCellTenthsPerFontPixel = 24;
// The pane is 13 cells wide and 5 high plus 8 pixels; with a 36-pixel cell that is 476 by 188.
constexpr int kPaneCellsWide = 13;
constexpr int kPaneCellsHigh = 5;
constexpr int kPaneExtra = 8;
constexpr int kPageButtonLeft = 8;

// Placement near the caret.
constexpr int kCaretNearY = 30;
constexpr int kCaretNearX = 40;
constexpr int kBottomGap = 36;
constexpr int kRightGap = 23;
constexpr int kTopWhenCaretLow = 46;

// Row 0 is empty because the digit keys are matched apart; in the other rows a letter's index is
// its column, so 'W' at index 1 of "QWERTYUIOP" gives cell {1, 1}.
const char* const kLetterRows[kSymbolRows] = {"", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

bool Inside(const UiRect& r, UiPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// Digits 1 to 9 land on row 0, columns 1 to 9, because column 0 belongs to the grave key; '0' lies
// past them at column 10, so it comes from the table below.
SymbolCell SymbolCellOfKey(int vk) {
    if (vk >= '1' && vk <= '9')
        return {0, vk - '0'};
    if (vk >= 'A' && vk <= 'Z') {
        for (int row = 1; row < kSymbolRows; ++row) {
            // vk is an upper-case letter here, never 0, so strchr cannot match the terminator and
            // only finds a real letter.
            const char* found = strchr(kLetterRows[row], vk);
            if (found != nullptr)
                return {row, static_cast<int>(found - kLetterRows[row])};
        }
    }
    struct KeyCell {
        int vk;
        SymbolCell cell;
    };
    // The punctuation keys take the columns right of the letters in their keyboard row, for
    // example the period at row 3, column 8, just after 'M' at column 6 and the comma at 7.
    static const KeyCell kPunctuation[] = {
        {Vk::OemGrave, {0, 0}},         {'0', {0, 10}},
        {Vk::OemMinus, {0, 11}},        {Vk::OemPlus, {0, 12}},
        {Vk::OemOpenBracket, {1, 10}},  {Vk::OemCloseBracket, {1, 11}},
        {Vk::OemBackslash, {1, 12}},    {Vk::OemSemicolon, {2, 9}},
        {Vk::OemQuote, {2, 10}},        {Vk::OemComma, {3, 7}},
        {Vk::OemPeriod, {3, 8}},        {Vk::OemSlash, {3, 9}},
    };
    for (const KeyCell& key : kPunctuation) {
        if (key.vk == vk)
            return key.cell;
    }
    // Row and column -1: the key is off the grid.
    return {};
}

int SymbolCellSize(int fontHeight) {
    return fontHeight * kCellTenthsPerFontPixel / 10;
}

UiSize SymbolPaneSize(int cell) {
    return {kPaneCellsWide * cell + kPaneExtra, kPaneCellsHigh * cell + kPaneExtra};
}

UiRect SymbolCellRect(int cell, int row, int column) {
    // The stagger shifts each row right: with a 36-pixel cell, row 2 starts at 4 + 36 * 13 / 10 =
    // 50, and its column 1 covers 86 to 122.
    const int x = kMargin + cell * kRowOffsetTenths[row] / 10 + column * cell;
    const int y = kGridTop + row * cell;
    return {x, y, x + cell, y + cell};
}

UiRect SymbolCloseRect(int cell) {
    // Close shares row 3's top and ends at 2 * cell + 1, just before row 3's first key at 4 + 2 *
    // cell, so it fills the space the stagger leaves.
    const int top = 3 * cell + 2;
    return {kMargin, top, 2 * cell + 1, top + cell};
}

UiRect SymbolPageButtonRect(int cell, int button) {
    // Two buttons on each of two half-cell lines under the grid, from x 8 to a third and
    // from there to two thirds of the pane's width.
    const int width = SymbolPaneSize(cell).cx;
    // Buttons 0 and 1 share the first line, 2 and 3 the second; with cell 36 and width 476 the
    // lines start at 146 and 164, and button 1 runs from 158 to 317.
    const int line = button / 2;
    const int top = kGridTop + kSymbolRows * cell + line * cell / 2;
    const int left = button % 2 == 0 ? kPageButtonLeft : width / 3;
    const int right = button % 2 == 0 ? width / 3 : 2 * width / 3;
    return {left, top, right, top + cell / 2};
}

UiRect SymbolMoreRect(int cell) {
    // More stands right of button 3 and reaches up half a cell, over both button lines: with cell
    // 36 it is 321, 146 to 472, 182.
    const UiRect lastButton = SymbolPageButtonRect(cell, 3);
    return {lastButton.right + kMargin, lastButton.top - cell / 2,
            SymbolPaneSize(cell).cx - kMargin, lastButton.bottom};
}

UiRect SymbolOptionsRect(int cell) {
    // A small square right of the last key of the bottom row.
    const UiRect lastKey = SymbolCellRect(cell, kSymbolRows - 1, kSymbolRowLengths[3] - 1);
    const int side = cell / 2;
    const int left = lastKey.right + cell / 4;
    const int top = lastKey.top + cell / 4;
    return {left, top, left + side, top + side};
}

// With the fourth button on page 5 the menu lists 3, 4, 6 and on to the last page.
std::vector<int> MoreMenuPages(int fourthButtonPage) {
    std::vector<int> pages;
    for (int page = 3; page < kSymbolPageCount; ++page) {
        if (page != fourthButtonPage)
            pages.push_back(page);
    }
    return pages;
}

// Regions are tried in a fixed order and the first containing the point wins: Close, More,
// Options, the page buttons, then the cells. A cell side of zero or less gives Nothing rather than
// empty rectangles.
SymbolHitResult SymbolPaneHitTest(int cell, UiPoint point) {
    SymbolHitResult hit;
    if (cell <= 0)
        return hit;
    const UiRect close = SymbolCloseRect(cell);
    if (Inside(close, point)) {
        hit.what = SymbolHit::Close;
        hit.rect = close;
        return hit;
    }
    const struct {
        SymbolHit what;
        UiRect rect;
    } buttons[] = {{SymbolHit::More, SymbolMoreRect(cell)},
                   {SymbolHit::Options, SymbolOptionsRect(cell)}};
    for (const auto& button : buttons) {
        if (Inside(button.rect, point)) {
            hit.what = button.what;
            hit.rect = button.rect;
            return hit;
        }
    }
    for (int button = 0; button < 4; ++button) {
        const UiRect rect = SymbolPageButtonRect(cell, button);
        if (Inside(rect, point)) {
            hit.what = SymbolHit::PageButton;
            hit.button = button;
            hit.rect = rect;
            return hit;
        }
    }
    for (int row = 0; row < kSymbolRows; ++row) {
        for (int column = 0; column < kSymbolRowLengths[row]; ++column) {
            const UiRect rect = SymbolCellRect(cell, row, column);
            if (Inside(rect, point)) {
                hit.what = SymbolHit::Cell;
                hit.cell = {row, column};
                hit.rect = rect;
                return hit;
            }
        }
    }
    return hit;
}

// A caret at (0, 0) is taken as no caret at all, and the pane keeps its stored place.
UiPoint PlaceSymbolPane(UiPoint caret, UiSize pane, UiPoint current, bool placed,
                        const UiRect& workArea) {
    if (caret.x == 0 && caret.y == 0)
        return current;
    if (!placed) {
        // The first showing goes to the work area's lower right; if that corner sits above and
        // left of a point just below and right of the caret, the pane goes above the caret
        // instead. With a 1920 by 1040 area and a 476 by 188 pane the corner is (1421, 816); a
        // caret at (1500, 900) moves it to y 676.
        UiPoint corner = {workArea.right - pane.cx - kRightGap,
                          workArea.bottom - pane.cy - kBottomGap};
        if (corner.y < caret.y + kCaretNearY && corner.x < caret.x + kCaretNearX)
            corner.y = caret.y - pane.cy - kBottomGap;
        return corner;
    }
    // Only a caret on or within 30 pixels vertically and 40 horizontally of the pane moves it;
    // otherwise the stored place stands.
    const bool farAway = caret.y < current.y - kCaretNearY ||
                         caret.y > current.y + pane.cy + kCaretNearY ||
                         caret.x < current.x - kCaretNearX ||
                         caret.x > current.x + pane.cx + kCaretNearX;
    if (farAway)
        return current;
    // The pane keeps its x and jumps to the half away from the caret: to y 46 when the caret is in
    // the lower half, else to the bottom.
    const bool caretLow = caret.y > (workArea.top + workArea.bottom) / 2;
    return {current.x, caretLow ? kTopWhenCaretLow : workArea.bottom - pane.cy - kBottomGap};
}
