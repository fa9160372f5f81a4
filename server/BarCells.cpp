/*
 * Holds the bar's cell table and the pure geometry built on it. A client x maps to a cell flag
 * through each cell's hitRight, a set of flags maps back to a tip string, and the current input
 * modes decide whether a cell paints its off row. Tip placement and status pane size are computed
 * from sizes and rectangles the caller measured, so no window is involved here.
 */
#include "BarCells.h"

#include <algorithm>

namespace {

// Room around a tip's or a status text's measured size.
constexpr int kPaneTextMargin = 6;
constexpr int kStatusPaneMinHeight = 17;
// Below the bar the tip starts this far right of the cursor, clear of the arrow.
constexpr int kTipCursorOffset = 12;

}  // namespace

const BarCell kBarCells[kBarCellCount] = {
    {BarCellFlag::Menu, 0, 20, 21, "Menu"},
    {BarCellFlag::InputMode, 20, 20, 41, "Change Input Mode"},
    {BarCellFlag::Keymap, 40, 20, 61, "Show Keymap"},
    {BarCellFlag::FullWidth, 60, 20, 81, "Full or Half Width Symbol"},
    {BarCellFlag::Punctuation, 80, 20, 101, "Full or Half Width Punctuation"},
    {BarCellFlag::Preferences, 100, 20, 121, "System Preferences"},
    {BarCellFlag::Grip, 120, 8, 129, "Move Panel Position"},
};

// Cells are scanned in table order, and the first whose hitRight exceeds x wins. With x = 25, Menu
// (21) is passed and InputMode (41) is returned; x of 129 or more returns 0.
uint32_t BarCellAtX(int x) {
    if (x < 0) {
        return 0;
    }
    for (const BarCell& cell : kBarCells) {
        if (cell.hitRight > x) {
            return cell.flag;
        }
    }
    return 0;
}

const char* BarCellTip(uint32_t cellFlags) {
    for (const BarCell& cell : kBarCells) {
        if ((cellFlags & cell.flag) != 0) {
            return cell.tip;
        }
    }
    return nullptr;
}

bool BarCellShowsOffRow(uint32_t flag, const BarModes& modes) {
    switch (flag) {
        case BarCellFlag::InputMode:
            return modes.western;
        case BarCellFlag::FullWidth:
            return modes.western || !modes.fullSize;
        case BarCellFlag::Punctuation:
            return modes.western || !modes.chinesePunctuation;
        default:
            return false;
    }
}

UiPoint PlaceButtonTip(const UiRect& bar, const UiRect& workArea, int cursorX, UiSize tip) {
    UiPoint place;
    // The comparison is strict: a tip whose bottom would land exactly on the work area's bottom
    // goes above the bar.
    if (bar.bottom + tip.cy < workArea.bottom) {
        place = {cursorX + kTipCursorOffset, bar.bottom};
    } else {
        place = {cursorX, bar.top - tip.cy};
    }
    if (place.x + tip.cx + kTipExtraWidth > workArea.right) {
        place.x = workArea.right - tip.cx - kTipExtraWidth;
    }
    return place;
}

UiSize StatusPaneSize(UiSize text) {
    // The margin of 6 gives 3 per side. A text of 40x10 yields 46x17, because 16 is below the
    // minimum height.
    return {text.cx + kPaneTextMargin, std::max(text.cy + kPaneTextMargin, kStatusPaneMinHeight)};
}

const char* SkipLeadingBlanks(const char* text) {
    while (*text == '\r' || *text == '\n' || *text == ' ' || *text == '\t') {
        ++text;
    }
    return text;
}
