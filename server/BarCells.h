// The control bar's seven cells: where each one lies in the strip bitmap and on the bar, which
// image row it shows, the tip that names it, and where the bar's small panes go. Portable, so
// the hit test, the tip choice and the placements are tested natively.
#pragma once

#include <cstdint>

#include "UiGeometry.h"

namespace BarCellFlag {
constexpr uint32_t Menu = 0x1;
constexpr uint32_t InputMode = 0x2;
constexpr uint32_t Keymap = 0x8;
constexpr uint32_t FullWidth = 0x20;
constexpr uint32_t Punctuation = 0x40;
constexpr uint32_t Preferences = 0x80;
constexpr uint32_t Grip = 0x800;
// Added to the cell flags while the left button is down on a cell: paint it pressed.
constexpr uint32_t Pressed = 0x8000;
}  // namespace BarCellFlag

struct BarCell {
    uint32_t flag;
    int left;       // in the strip bitmap and on the bar
    int width;      // the image is 20 high
    int hitRight;   // the first client x that no longer belongs to the cell
    const char* tip;
};

constexpr int kBarCellCount = 7;
extern const BarCell kBarCells[kBarCellCount];

constexpr int kBarWidth = 134;
constexpr int kBarHeight = 26;
constexpr int kBarCellHeight = 20;
// The strip's second row: the image of a cell that is off.
constexpr int kBarOffRowY = 20;

// The flag of the cell whose hit range holds client x; 0 left of the bar or past the grip.
uint32_t BarCellAtX(int x);

// The tip of the first cell, in table order, whose flag is set; null when none is.
const char* BarCellTip(uint32_t cellFlags);

struct BarModes {
    bool western = false;
    bool fullSize = false;
    bool chinesePunctuation = false;
};

// Whether the cell shows its off image for these modes.
bool BarCellShowsOffRow(uint32_t flag, const BarModes& modes);

// The tip's top-left corner: below the bar right of the cursor when it fits above the work
// area's bottom, else above the bar at the cursor; pulled left to stay inside the work area.
// `tip` is the measured text size plus the margins.
UiPoint PlaceButtonTip(const UiRect& bar, const UiRect& workArea, int cursorX, UiSize tip);

// The tip pane is this much wider than its measured size.
constexpr int kTipExtraWidth = 4;

// The status pane's size for a measured text: a 3-pixel margin all round, at least 17 high.
UiSize StatusPaneSize(UiSize text);

// Leading CR, LF, blanks and tabs removed.
const char* SkipLeadingBlanks(const char* text);
