// The symbol pane's geometry and decisions: which key picks which cell, where the cells and
// buttons lie for a cell size, what a point hits, and where the pane goes near the caret.
// Portable, so that all of it is tested natively.
#pragma once

#include <vector>

#include "UiGeometry.h"

struct SymbolCell {
    int row = -1;
    int column = -1;
    bool operator==(const SymbolCell&) const = default;
};

// The cell of a virtual key laid out like the keyboard; row -1 for keys off the grid.
SymbolCell SymbolCellOfKey(int vk);

// The cell side: the interface's simplified-Chinese font height times 2.4, truncated.
int SymbolCellSize(int fontHeight);
UiSize SymbolPaneSize(int cell);
UiRect SymbolCellRect(int cell, int row, int column);
UiRect SymbolCloseRect(int cell);
UiRect SymbolPageButtonRect(int cell, int button);  // buttons 0 to 3
UiRect SymbolMoreRect(int cell);
UiRect SymbolOptionsRect(int cell);

enum class SymbolHit { Nothing = 0, PageButton = 1, More = 2, Options = 3, Close = 4, Cell = 5 };
struct SymbolHitResult {
    SymbolHit what = SymbolHit::Nothing;
    int button = -1;  // page button
    SymbolCell cell;
    UiRect rect;      // what was hit
};
SymbolHitResult SymbolPaneHitTest(int cell, UiPoint point);

// The pages the "More..." menu offers: 3 to 16 without the fourth page button's own.
std::vector<int> MoreMenuPages(int fourthButtonPage);

// Where the pane goes. `placed` is false before its first showing; `current` is its stored
// position.
UiPoint PlaceSymbolPane(UiPoint caret, UiSize pane, UiPoint current, bool placed,
                        const UiRect& workArea);
