// Pane sizes, placements and hit tests. Every offset is in pixels; the placements read the
// anchor as the left and bottom of the caret, so "below" starts right at the anchor's y.
#include "PaneLayout.h"

#include <algorithm>

#include "VirtualKeys.h"

namespace {

// The panes hang a little left of the insert point and one text line under it.
constexpr int kAnchorLeftShift = 12;
constexpr int kBelowCaret = 24;
constexpr int kAboveCaret = 24;
// Room kept under the keys pane for what follows it: the row block, the single bar with its
// rows of single characters, or the single bar alone.
constexpr int kRoomUnderRowMode = 210;
constexpr int kRoomUnderMultiRow = 66;
constexpr int kRoomUnderBar = 22;
constexpr int kBottomMargin = 25;
constexpr int kKeysRightMargin = 4;
constexpr int kChoiceRightMargin = 2;
// The forecast pane stands right of the caret, or ends this far left of it.
constexpr int kForecastRightOfCaret = 58;
constexpr int kForecastLeftOfCaret = 128;
constexpr int kForecastBottomMargin = 4;
// Without a caret the panes stand above the control bar.
constexpr int kBarAnchorDx = 4;
constexpr int kBarAnchorDy = 58;
constexpr int kBarAnchorRightMargin = 4;

// Keys pane parts.
constexpr int kKeysTextMarginX = 4;
constexpr int kKeysTextMarginY = 6;
constexpr int kCaretMarkShift = 2;
constexpr int kPendingMargin = 8;
constexpr int kPrefixMargin = 4;
constexpr int kToneMarkMin = 10;
constexpr int kToneMarkGap = 2;
constexpr int kSplitKeyStep = 10;
constexpr int kSplitKeysMargin = 5;
constexpr int kSplitCaretShift = 2;
constexpr int kKeysWindowExtra = 8;

// Candidate pane parts.
constexpr int kBarMarginY = 8;
constexpr int kBarMarginX = 35;
constexpr int kMinPaneHeight = 17;
constexpr int kColumnGap = 4;
constexpr int kRowGap = 5;
constexpr int kMultiRowRightMargin = 12;

// Forecast pane parts.
constexpr int kForecastMarginY = 6;
constexpr int kForecastItemGap = 3;
constexpr int kForecastLabelGap = 1;
constexpr int kForecastMarginX = 30;

// Vertical fitting against the work area happens only with a known caret and floating panes.
// Otherwise the placements keep y at the anchor plus the below-caret offset, unfitted.
bool PlacesNearCaret(const PlacementContext& context) {
    return !context.noCaret && context.floatPane;
}

// The room kept free below the keys pane depends on which candidate layout follows it.
int RoomUnderKeys(const PlacementContext& context) {
    if (context.rowMode)
        return kRoomUnderRowMode;
    return context.multiRow ? kRoomUnderMultiRow : kRoomUnderBar;
}

}  // namespace

KeysPlacement PlaceKeys(UiPoint anchor, UiSize keysPane, int width, const PlacementContext& context) {
    const UiRect& area = context.workArea;
    KeysPlacement placed;
    // Example: with anchor.x 5, x is -7 and is clamped to 0. With area.right 1000, width 300 and x
    // 800, the pane would end at 1100, so x becomes 1000 - 300 - 4 = 696.
    int x = anchor.x - kAnchorLeftShift;
    int y = anchor.y + kBelowCaret;
    if (x < 0)
        x = 0;
    if (x + width > area.right)
        x = area.right - width - kKeysRightMargin;
    placed.position = {x, y};
    if (!PlacesNearCaret(context))
        return placed;
    if (y < 0) {
        placed.position.y = 0;
        return placed;
    }
    // Example: anchor.y 700, keys height 30, single bar room 22, bottom 768. Then y is 724, and
    // 724 + 30 + 22 = 776 passes 768, so the pane flips to y 676. If even that passes the bottom,
    // y becomes bottom - 25.
    if (y + keysPane.cy + RoomUnderKeys(context) > area.bottom) {
        placed.flipped = true;
        y = anchor.y - kAboveCaret;
        if (y + keysPane.cy > area.bottom)
            y = area.bottom - kBottomMargin;
    }
    placed.position.y = y;
    return placed;
}

ChoicePlacement PlaceChoices(UiPoint anchor, UiSize candidate, const KeysPaneFacts& keys,
                             const PlacementContext& context) {
    const UiRect& area = context.workArea;
    ChoicePlacement placed;
    // The candidates start right under the keys pane when it shows (its last y plus its height).
    // Otherwise they start where the keys pane would.
    int y = keys.shown ? keys.lastY + keys.height : anchor.y + kBelowCaret;
    int x = anchor.x - kAnchorLeftShift;
    if (x < 0)
        x = 0;
    if (x + candidate.cx > area.right)
        x = std::max(0, area.right - candidate.cx - kChoiceRightMargin);
    placed.position = {x, y};
    if (!PlacesNearCaret(context))
        return placed;
    if (y < 0) {
        placed.position.y = 0;
        return placed;
    }
    // With the keys pane shown, the candidates follow its flip, so both stand on the same side of
    // the caret. Otherwise, because y is anchor.y + 24, the test amounts to anchor.y + candidate
    // height + keys height passing the bottom.
    placed.flipped = keys.shown ? keys.flipped
                                : y + candidate.cy + keys.height - kBelowCaret > area.bottom;
    if (!placed.flipped)
        return placed;
    if (keys.shown) {
        // Flipped above a shown keys pane, the candidates end at its top.
        y = keys.lastY - candidate.cy;
    } else if (context.rowMode) {
        // The row block ends right at the anchor's line.
        y = anchor.y - candidate.cy;
        if (y + candidate.cy > area.bottom)
            y = area.bottom - candidate.cy - kBottomMargin;
    } else {
        y = anchor.y - kAboveCaret;
        if (y + candidate.cy > area.bottom)
            y = area.bottom - kBottomMargin;
    }
    placed.position.y = y;
    return placed;
}

UiPoint PlaceForecast(UiPoint anchor, UiSize forecast, const PlacementContext& context) {
    const UiRect& area = context.workArea;
    // Example: anchor.x 900, forecast width 200, right edge 1000. The start 958 would end at 1158,
    // so the pane instead ends at min(900 - 128, 1000) = 772 and starts at 572.
    UiPoint placed = {anchor.x + kForecastRightOfCaret, anchor.y};
    if (placed.x < 0)
        placed.x = 0;
    if (placed.x + forecast.cx > area.right)
        placed.x = std::min(anchor.x - kForecastLeftOfCaret, area.right) - forecast.cx;
    // Without a caret the y stays at the anchor's, unfitted.
    if (context.noCaret)
        return placed;
    if (placed.y < 0)
        placed.y = 0;
    if (placed.y + forecast.cy > area.bottom)
        placed.y = area.bottom - forecast.cy - kForecastBottomMargin;
    return placed;
}

UiPoint AnchorAboveBar(UiPoint barTopLeft, int keysPaneWidth, int workRight) {
    // Example: bar at (100, 700), keys width 300, work right 1000. The anchor is (104, 642). Since
    // 104 + 304 stays within 1000, it is kept.
    UiPoint anchor = {barTopLeft.x + kBarAnchorDx, barTopLeft.y - kBarAnchorDy};
    const int width = keysPaneWidth + kBarAnchorRightMargin;
    if (anchor.x + width > workRight)
        anchor.x = workRight - width;
    anchor.x = std::max(0, anchor.x);
    anchor.y = std::max(0, anchor.y);
    return anchor;
}

int KeysPaneSize::WindowWidth() const {
    // The window adds a fixed 8 pixels and the segment parts to the keys text width.
    return width + kKeysWindowExtra + prefixWidth + pendingWidth;
}

int ToneMarkWidth(int textHeight) {
    // Example: text height 20 gives max(10, 16) + 2 = 18. Text height 10 gives max(10, 8) + 2 =
    // 12.
    return std::max(kToneMarkMin, textHeight * 4 / 5) + kToneMarkGap;
}

KeysPaneSize SizeKeysPane(const KeysMeasure& measure) {
    KeysPaneSize size;
    size.width = measure.text.cx + kKeysTextMarginX;
    size.height = measure.text.cy + kKeysTextMarginY;
    size.caretX = measure.caretExtent - kCaretMarkShift;
    // With place off, only the text, its margins and the caret offset count.
    if (!measure.place)
        return size;
    if (measure.segments) {
        size.pendingWidth = measure.pendingWidth + kPendingMargin;
        size.prefixWidth = measure.prefix.cx + kPrefixMargin;
        // In segment mode the pane is as tall as the taller of the keys and the converted prefix.
        size.height = std::max(size.height, measure.prefix.cy + kKeysTextMarginY);
    }
    // The insert point is held inside the typed keys before it is compared with the visible and
    // split lengths.
    const int caret = std::clamp(measure.caret, 0, measure.keysLength);
    if (measure.tone != 0) {
        const int mark = ToneMarkWidth(measure.text.cy);
        size.width += mark;
        // The mark is drawn after the visible keys, so only an insert point past them moves right
        // by its width.
        if (caret > measure.visibleLength)
            size.caretX += mark;
    }
    if (measure.splitCount > 0) {
        size.width += kSplitKeyStep * measure.splitCount + kSplitKeysMargin;
        // The separator glyphs are the last splitCount bytes. Example: keysLength 5, splitCount 2,
        // caret 5 gives a first split at 3, so caretX grows by 10 * 2 + 2 = 22.
        const int firstSplit = measure.keysLength - measure.splitCount;
        if (caret > firstSplit)
            size.caretX += kSplitKeyStep * (caret - firstSplit) + kSplitCaretShift;
    }
    // The converted prefix is painted before the keys, so the insert point moves right by its
    // width too.
    if (measure.segments)
        size.caretX += size.prefixWidth;
    return size;
}

UiSize SingleBarSize(UiSize text) {
    // Example: a text of 100 × 16 gives height 24 and width 100 + 12 + 35 = 147.
    const int height = text.cy + kBarMarginY;
    return {text.cx + height / 2 + kBarMarginX, AtLeastPaneHeight(height)};
}

int AtLeastPaneHeight(int height) {
    return height < kMinPaneHeight ? kMinPaneHeight : height;
}

ColumnLayout MeasureColumns(const CellSizes& cells) {
    ColumnLayout layout;
    // Both per-row vectors hold one entry per row. A row with fewer than two cells keeps 0 where
    // it has none.
    for (int part = 0; part < 2; ++part)
        layout.firstTwo[part].assign(cells.size(), 0);
    for (size_t row = 0; row < cells.size(); ++row) {
        for (size_t column = 0; column < cells[row].size(); ++column) {
            int width = cells[row][column].cx;
            // Only the very first cell is widened, so column 0's width also covers the
            // first-candidate mark.
            if (row == 0 && column == 0)
                width += kFirstCandidateMarkWidth;
            // Rows may differ in length; the column list grows to the longest row.
            if (layout.columns.size() <= column)
                layout.columns.resize(column + 1, 0);
            layout.columns[column] = std::max(layout.columns[column], width);
            if (column < 2)
                layout.firstTwo[column][row] = width;
            layout.cellHeight = std::max(layout.cellHeight, cells[row][column].cy);
        }
    }
    return layout;
}

namespace {

int ColumnsFrom(const ColumnLayout& layout, size_t first) {
    int width = 0;
    for (size_t column = first; column < layout.columns.size(); ++column)
        width += layout.columns[column] + kColumnGap;
    return width;
}

}  // namespace

int RowColumnX(const ColumnLayout& layout, size_t column) {
    int x = kRowCellLeft;
    // The loop stops at the column count, so any index past the end gives where the last column
    // ends plus its gap. Example: columns {30, 50} give 2 for column 0, 36 for column 1 and 90 for
    // column 2.
    for (size_t before = 0; before < column && before < layout.columns.size(); ++before)
        x += layout.columns[before] + kColumnGap;
    return x;
}

UiSize RowModeSize(const ColumnLayout& layout) {
    const int rowHeight = layout.cellHeight + kRowGap;
    int width = 0;
    for (int row = 0; row < layout.Rows(); ++row)
        width = std::max(width, RowPaneWidth(layout, row, rowHeight));
    return {width, AtLeastPaneHeight(layout.Rows() * rowHeight)};
}

UiSize MultiRowBarSize(const ColumnLayout& layout, int rows) {
    // Each row after the first is indented by half a cell height, as the painter does. Example:
    // cell height 20, three rows and columns {30, 50} give 28 + 20 + 88 + 12 = 148 wide, and 3 ×
    // 25 + 8 = 83 high.
    const int width = kFirstCandidateMarkWidth + (rows - 1) * layout.cellHeight / 2 +
                      ColumnsFrom(layout, 0) + kMultiRowRightMargin;
    return {width, AtLeastPaneHeight(rows * (layout.cellHeight + kRowGap) + kBarMarginY)};
}

int RowPaneWidth(const ColumnLayout& layout, int row, int rowHeight) {
    // Later columns line up under each other, so a row that has them ends where they all end;
    // a row of one candidate ends after its own text.
    constexpr size_t kTextColumn = 1;
    const std::vector<int>& texts = layout.firstTwo[kTextColumn];
    int end = RowColumnX(layout, layout.columns.size());
    // With no column after the text column, a row ends after its own text and one gap, not where
    // the widest row ends.
    if (layout.columns.size() <= kTextColumn + 1) {
        // A row outside the per-row widths counts as text width 0.
        const int own = row >= 0 && row < static_cast<int>(texts.size()) ? texts[row] : 0;
        end = RowColumnX(layout, kTextColumn) + own + kColumnGap;
    }
    return end + rowHeight / 2;
}

UiSize ForecastPaneSize(const std::vector<UiSize>& items, int labelWidth) {
    if (items.empty())
        return {};
    const int shown = std::min(static_cast<int>(items.size()), kMaxForecastShown);
    int width = kForecastMarginX;
    for (int i = 0; i < shown; ++i) {
        width += items[i].cx;
        // Each item after the first is preceded by its label and the two gaps.
        if (i > 0)
            width += labelWidth + kForecastLabelGap + kForecastItemGap;
    }
    // The height comes from the first item alone.
    return {width, items[0].cy + kForecastMarginY};
}

int CandidateAtX(const BarHit& bar, int x) {
    // An empty line or no candidates answers -1 and avoids dividing by a zero length.
    if (bar.lineLength <= 0 || bar.textLengths.empty())
        return -1;
    int endByte = 0;
    // Byte positions are mapped linearly onto the painted width. Each candidate after the first
    // starts after its 3 label bytes. Example: textStart 30, paintedWidth 200, lineLength 20,
    // texts {4, 6}. The ends fall at 30 + 4 × 10 = 70 and 30 + 13 × 10 = 160, so x 100 lands on
    // candidate 1.
    for (size_t i = 0; i < bar.textLengths.size(); ++i) {
        if (i > 0)
            endByte += kLabelBytes;
        endByte += bar.textLengths[i];
        // 64-bit so that a long line with a wide painting cannot overflow.
        const int64_t endX = bar.textStart + static_cast<int64_t>(endByte) * bar.paintedWidth /
                                                 bar.lineLength;
        if (x < endX)
            return static_cast<int>(i);
    }
    return -1;
}

int CandidateClickKey(const BarHit& bar, int x, int y, int paneHeight, int pageCount) {
    int candidate = CandidateAtX(bar, x);
    // A click right of the text turns the page when there are more pages. Otherwise it chooses the
    // last candidate.
    if (candidate < 0) {
        if (pageCount > 1)
            return y < paneHeight / 2 ? Vk::OemPeriod : Vk::OemComma;
        candidate = static_cast<int>(bar.textLengths.size()) - 1;
        // With no candidates at all the click injects nothing (0).
        if (candidate < 0)
            return 0;
    }
    if (candidate == 0)
        return Vk::Space;
    // Candidates 1 to 8 are chosen by '2' to '9', the tenth by '0'.
    return '0' + (candidate + 1) % 10;
}

int ForecastItemAtX(const std::vector<int>& rightEdges, int x) {
    for (size_t i = 0; i < rightEdges.size(); ++i) {
        if (rightEdges[i] >= x)
            return static_cast<int>(i);
    }
    // With no edges this answers -1.
    return static_cast<int>(rightEdges.size()) - 1;
}
