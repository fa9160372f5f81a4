// The arithmetic of the input panes: their sizes from measured texts, their places near the
// caret inside the work area, and which candidate or forecast item a click lands on. Portable,
// so that every number is tested natively; the window side only measures and moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "UiGeometry.h"

// Pane ids, kept in each pane window's user data.
constexpr int kKeysPaneId = 153;
constexpr int kArrowPaneId = 51;
constexpr int kForecastPaneId = 102;
constexpr int kSymbolPaneId = 119;
constexpr int kChoicePaneCount = 10;  // ids 0 to 9; pane 0 alone is the single bar
constexpr int kMaxForecastShown = 3;

// What every placement reads besides the anchor.
struct PlacementContext {
    UiRect workArea;
    bool noCaret = false;    // the last caret message carried no position
    bool floatPane = true;   // "useFloatPromptPane"
    bool rowMode = false;    // "PromptParallelSel"
    bool multiRow = false;   // "PYSingleCharShowMultiRow"
};

struct KeysPlacement {
    UiPoint position;
    bool flipped = false;  // placed above the caret because it did not fit below
};

// The keys pane below the caret, moved inside the work area, or above it when the panes
// under it would pass the bottom. `width` includes the segment widths.
KeysPlacement PlaceKeys(UiPoint anchor, UiSize keysPane, int width, const PlacementContext& context);

// Where the keys pane stands while the candidate panes are placed.
struct KeysPaneFacts {
    bool shown = false;
    bool flipped = false;
    int lastY = 0;
    int height = 0;
};

struct ChoicePlacement {
    UiPoint position;
    bool flipped = false;
};

// The candidate panes under the keys pane (or the caret), above it when it was flipped.
ChoicePlacement PlaceChoices(UiPoint anchor, UiSize candidate, const KeysPaneFacts& keys,
                             const PlacementContext& context);

// The forecast pane right of the anchor, or left of it when it would pass the right edge.
UiPoint PlaceForecast(UiPoint anchor, UiSize forecast, const PlacementContext& context);

// The anchor without a caret: a little above the control bar's top-left corner, moved left
// so that the keys pane stays inside the work area, never negative.
UiPoint AnchorAboveBar(UiPoint barTopLeft, int keysPaneWidth, int workRight);

// What the keys pane's size is computed from: the extents the window side measured in the
// keys font and the shape of the typed keys.
struct KeysMeasure {
    UiSize text;             // extent of the visible keys ("A" with width 0 when none)
    int caretExtent = 0;     // extent of the visible keys up to the insert point
    int visibleLength = 0;   // bytes left after the split-off keys and the tone digit
    int keysLength = 0;      // bytes of the typed keys
    int caret = 0;           // insert point in the typed keys
    int tone = 0;            // 1-5 when the tone digit is drawn as a mark
    int splitCount = 0;      // trailing separator keys drawn as glyphs
    bool place = true;       // the segment, tone and separator parts are added
    bool segments = false;   // the engine holds converted segments
    UiSize prefix;           // extent of the converted prefix
    int pendingWidth = 0;    // extent of the pending keys
};

struct KeysPaneSize {
    int width = 0;          // without the segment parts
    int height = 0;
    int caretX = 0;         // where the insert-point mark is drawn
    int prefixWidth = 0;    // converted prefix, with its margin
    int pendingWidth = 0;   // pending keys, with their margin
    int WindowWidth() const;
};

// The width a tone mark takes after the text, including its gap.
int ToneMarkWidth(int textHeight);
KeysPaneSize SizeKeysPane(const KeysMeasure& measure);

// The single candidate bar for a line whose extent is `text`.
UiSize SingleBarSize(UiSize text);

// The cells of the row layouts as measured: cells[row][column].
using CellSizes = std::vector<std::vector<UiSize>>;

// Column widths of a row layout: each column's widest cell, the first two columns also per
// row, and the tallest cell. The first cell of the first row is wider by the first-candidate
// mark.
struct ColumnLayout {
    std::vector<int> columns;
    std::vector<int> firstTwo[2];  // per row
    int cellHeight = 0;
    int Rows() const { return static_cast<int>(firstTwo[0].size()); }
};
constexpr int kFirstCandidateMarkWidth = 28;
ColumnLayout MeasureColumns(const CellSizes& cells);

// Row mode: every row's cells stand in the same columns. Column 0 holds the labels (the first
// row's after the first-candidate mark), column 1 the candidates of the page on display and
// any later column those of a following page of single characters.
constexpr int kRowCellLeft = 2;
// Where the cells of `column` start in every row's pane; past the last column, where the
// last one ends (with its gap).
int RowColumnX(const ColumnLayout& layout, size_t column);
// One candidate pane per row: the widest row pane and the height of the block.
UiSize RowModeSize(const ColumnLayout& layout);
// The single bar with `rows` rows of single characters, the first one the page on display.
UiSize MultiRowBarSize(const ColumnLayout& layout, int rows);
// A pane is never lower than this, whatever the font.
int AtLeastPaneHeight(int height);
// The width of row `row`'s own pane in row mode: its cells whole, then half the row height
// on the right (the part of the pane a click asks for paging help in).
int RowPaneWidth(const ColumnLayout& layout, int row, int rowHeight);

// The forecast pane for the measured items (at most three are shown) and label width.
UiSize ForecastPaneSize(const std::vector<UiSize>& items, int labelWidth);

// Which item of the single bar a click at client x lands on. The candidate line is the
// labels and texts laid side by side; `textStart` and `paintedWidth` are where and how wide
// the line was painted. -1 when the click lies right of the painted text.
struct BarHit {
    int textStart = 0;
    int paintedWidth = 0;
    int lineLength = 0;                // bytes of the whole line
    std::vector<int> textLengths;      // bytes of each candidate's text
};
constexpr int kLabelBytes = 3;
int CandidateAtX(const BarHit& bar, int x);

// The key a left click on the single bar injects: a selection key for a candidate, a paging
// key right of the text when there are more pages ('.' upper half, ',' lower half).
int CandidateClickKey(const BarHit& bar, int x, int y, int paneHeight, int pageCount);

// The forecast item under client x: the first whose right boundary is at or right of it, the
// last when none is.
int ForecastItemAtX(const std::vector<int>& rightEdges, int x);

// LayoutCandidatePanes: a nonzero high byte of its flags asks for the width only.
constexpr uint32_t kMeasureOnlyMask = 0xFF000000;
