/*
 * Table-driven tests check the pixel arithmetic of the pane layout helpers against an 800 by 600
 * work area. They cover where the keys pane, candidate bar and forecast pane land beside a caret
 * and when they flip above it. They also cover how panes and bars are sized from measured text,
 * how cells are gathered into columns, and how a click maps to a candidate key or forecast item.
 * Each table row carries a label passed to SCOPED_TRACE, so a failing row names itself. The tests
 * share only kWork and Context, and no call order between them is needed.
 */
#include "PaneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const UiRect kWork = {0, 0, 800, 600};

// Every placement test builds its context here so all of them clamp against kWork; fields other
// than the area and the two row flags keep their defaults, which the noCaret and fixed cases below
// override.
PlacementContext Context(bool rowMode = false, bool multiRow = false) {
    PlacementContext context;
    context.workArea = kWork;
    context.rowMode = rowMode;
    context.multiRow = multiRow;
    return context;
}

struct KeysPlaceCase {
    const char* what;
    UiPoint anchor;
    int width;
    PlacementContext context;
    UiPoint want;
    bool flipped;
};

TEST(PlaceKeys, StaysInsideTheWorkAreaAndFlipsAboveTheCaretNearTheBottom) {
    PlacementContext noCaret = Context();
    noCaret.noCaret = true;
    PlacementContext fixed = Context();
    fixed.floatPane = false;
    // The keys pane is 40 by 22, and the cases expect it 12 left of the anchor and 24 below it
    // (100,200 gives 88,224), clamped across 0..800. When it would pass the bottom it sits 24
    // above instead (566 gives 542), and the row and multi-row flags make that happen at 400 and
    // 500. The noCaret and fixed contexts skip the clamping, so 614 runs past 600.
    const KeysPlaceCase cases[] = {
        {"below the caret", {100, 200}, 50, Context(), {88, 224}, false},
        {"left edge", {5, 200}, 50, Context(), {0, 224}, false},
        {"right edge", {790, 200}, 50, Context(), {746, 224}, false},
        // 566 + 22 (pane) + 22 (bar) passes 600: above the caret.
        {"near the bottom", {100, 566}, 50, Context(), {88, 542}, true},
        {"just fits", {100, 532}, 50, Context(), {88, 556}, false},
        // The row block needs much more room under the keys pane.
        {"row mode flips earlier", {100, 400}, 50, Context(true), {88, 376}, true},
        {"multi-row flips earlier", {100, 500}, 50, Context(false, true), {88, 476}, true},
        {"caret far below the area", {100, 900}, 50, Context(), {88, 575}, true},
        {"above the screen", {100, -60}, 50, Context(), {88, 0}, false},
        {"no caret keeps the raw point", {100, 590}, 50, noCaret, {88, 614}, false},
        {"fixed panes keep the raw point", {100, 590}, 50, fixed, {88, 614}, false},
    };
    for (const KeysPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KeysPlacement placed = PlaceKeys(c.anchor, {40, 22}, c.width, c.context);
        EXPECT_EQ(c.want, placed.position);
        EXPECT_EQ(c.flipped, placed.flipped);
    }
}

struct ChoicePlaceCase {
    const char* what;
    UiPoint anchor;
    KeysPaneFacts keys;
    bool rowMode;
    UiPoint want;
    bool flipped;
};

TEST(PlaceChoices, FollowsTheKeysPaneOrTheCaret) {
    const UiSize bar = {200, 30};
    // The keys-pane facts are positional. The cases expect the bar 22 below the pane's y (224
    // gives 246) and 30 above a flipped pane (542 gives 512). With no pane it sits 24 below the
    // caret, or when flipped 24 above it, or 30 above in row mode (570 gives 540). A 200-wide bar
    // at 700 moves to 598 to stay inside 800.
    const ChoicePlaceCase cases[] = {
        {"under the keys pane", {100, 200}, {true, false, 224, 22}, false, {88, 246}, false},
        {"above the flipped keys pane", {100, 566}, {true, true, 542, 22}, false, {88, 512}, true},
        {"under the caret", {100, 200}, {false, false, 0, 22}, false, {88, 224}, false},
        // 594 + 30 + 22 - 24 passes 600.
        {"flipped without keys", {100, 570}, {false, false, 0, 22}, false, {88, 546}, true},
        {"flipped row block without keys", {100, 570}, {false, false, 0, 22}, true, {88, 540},
         true},
        {"right edge", {700, 200}, {false, false, 0, 22}, false, {598, 224}, false},
    };
    for (const ChoicePlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChoicePlacement placed = PlaceChoices(c.anchor, bar, c.keys, Context(c.rowMode));
        EXPECT_EQ(c.want, placed.position);
        EXPECT_EQ(c.flipped, placed.flipped);
    }
}

TEST(PlaceChoices, AWideBarNeverGoesLeftOfTheScreen) {
    const ChoicePlacement placed =
        PlaceChoices({700, 200}, {900, 30}, KeysPaneFacts{}, Context());
    // A 900-wide bar cannot fit in 800, and the left edge wins over the right, so x is pinned to
    // 0.
    EXPECT_EQ(0, placed.position.x);
}

TEST(PlaceForecast, GoesLeftOfTheCaretWhenItPassesTheRightEdge) {
    // The forecast pane is 100 by 30 and sits 58 right of the caret at the caret's y (100 gives
    // 158). Past the right edge it moves left of the caret, negative anchors clamp to 0, and an
    // anchor at 590 is lifted to 566 so the pane stays within 600.
    struct Case {
        UiPoint anchor;
        UiPoint want;
    } const cases[] = {
        {{100, 200}, {158, 200}},
        {{700, 200}, {472, 200}},  // right edge at 700 - 128
        {{-100, -5}, {0, 0}},
        {{100, 590}, {158, 566}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor.x << "," << c.anchor.y);
        EXPECT_EQ(c.want, PlaceForecast(c.anchor, {100, 30}, Context()));
    }
}

TEST(AnchorAboveBar, StaysAboveTheBarAndInsideTheScreen) {
    // A 60-wide bar anchored at y 100 gets y 42 and x shifted 4 right. Near the right edge x stops
    // at 736, and a bar wider than the 800 screen lands at 0,0.
    EXPECT_EQ((UiPoint{204, 42}), AnchorAboveBar({200, 100}, 60, 800));
    EXPECT_EQ((UiPoint{736, 42}), AnchorAboveBar({780, 100}, 60, 800));
    EXPECT_EQ((UiPoint{0, 0}), AnchorAboveBar({10, 20}, 900, 800));
}

struct KeysSizeCase {
    const char* what;
    KeysMeasure measure;
    int width;
    int height;
    int caretX;
    int windowWidth;
};

// Builds a 20-tall line with every key visible. caretExtent scales the text width by caret over
// length, so Keys(20, 2, 1) gives 10, and max(1, length) keeps a zero length from dividing by
// zero.
KeysMeasure Keys(int textWidth, int length, int caret) {
    KeysMeasure measure;
    measure.text = {textWidth, 20};
    measure.caretExtent = caret * textWidth / std::max(1, length);
    measure.visibleLength = length;
    measure.keysLength = length;
    measure.caret = caret;
    return measure;
}

TEST(SizeKeysPane, AddsTheToneMarkSeparatorGlyphsAndSegments) {
    // "ni3": two visible letters and a tone-3 mark 16 + 2 wide.
    KeysMeasure tone = Keys(20, 2, 2);
    tone.keysLength = 3;
    tone.caret = 3;
    tone.tone = 3;
    // "ni3-=" with the caret after the first separator key.
    KeysMeasure split = tone;
    split.keysLength = 5;
    split.caret = 4;
    split.splitCount = 2;
    KeysMeasure caretPastEnd = split;
    caretPastEnd.caret = 40;
    KeysMeasure segments = Keys(20, 2, 2);
    segments.segments = true;
    segments.prefix = {30, 24};
    segments.pendingWidth = 12;
    KeysMeasure measureOnly = tone;
    measureOnly.place = false;
    // Against the plain 24 by 26 pane, the tone mark adds 18 (ToneMarkWidth(20)) and the two
    // separator glyphs add 25 more. A caret of 40, far past the 5 keys, still yields a caretX
    // inside the 67 width. The segment prefix raises the height to 30 and widens only the window,
    // and place = false changes only caretX.
    const KeysSizeCase cases[] = {
        {"plain", Keys(20, 2, 1), 24, 26, 8, 32},
        {"tone mark", tone, 42, 26, 36, 50},
        {"separator glyphs", split, 67, 26, 48, 75},
        {"caret past the end", caretPastEnd, 67, 26, 58, 75},
        {"segments", segments, 24, 30, 52, 24 + 8 + 34 + 20},
        {"measure only", measureOnly, 24, 26, 18, 32},
    };
    for (const KeysSizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KeysPaneSize size = SizeKeysPane(c.measure);
        EXPECT_EQ(c.width, size.width);
        EXPECT_EQ(c.height, size.height);
        EXPECT_EQ(c.caretX, size.caretX);
        EXPECT_EQ(c.windowWidth, size.WindowWidth());
    }
}

TEST(ToneMarkWidth, GrowsWithTheTextButNeverBelowTen) {
    EXPECT_EQ(12, ToneMarkWidth(8));
    EXPECT_EQ(18, ToneMarkWidth(20));
}

TEST(SingleBarSize, AddsTheMarksAndKeepsAMinimumHeight) {
    // Height 20 is kept and adds 14 to the width. Height 4 is raised to the minimum 17 and adds
    // only 6, while 35 is added in both cases.
    EXPECT_EQ((UiSize{100 + 14 + 35, 28}), SingleBarSize({100, 20}));
    EXPECT_EQ((UiSize{50 + 6 + 35, 17}), SingleBarSize({50, 4}));
}

TEST(MeasureColumns, KeepsTheWidestCellPerColumnAndTheFirstTwoPerRow) {
    // The first row's first cell counts as 38 rather than its measured 10, so column 0 is 38 even
    // though the other first cells are 12 and 8. Each column takes the widest cell at its index,
    // including cells that only the longest row has, and cellHeight is the tallest cell, 20.
    const CellSizes cells = {
        {{10, 16}, {40, 18}, {30, 16}},
        {{12, 16}, {20, 16}},
        {{8, 20}, {60, 16}, {35, 16}, {5, 16}},
    };
    const ColumnLayout layout = MeasureColumns(cells);
    EXPECT_EQ((std::vector<int>{38, 60, 35, 5}), layout.columns);
    EXPECT_EQ((std::vector<int>{38, 12, 8}), layout.firstTwo[0]);
    EXPECT_EQ((std::vector<int>{40, 20, 60}), layout.firstTwo[1]);
    EXPECT_EQ(20, layout.cellHeight);
    EXPECT_EQ(3, layout.Rows());
    // With later columns every row ends where they all end, then half the row height.
    EXPECT_EQ(2 + 42 + 64 + 39 + 9 + 12, RowPaneWidth(layout, 1, 24));
    EXPECT_EQ((UiSize{2 + 42 + 64 + 39 + 9 + 12, 75}), RowModeSize(layout));
    EXPECT_EQ((UiSize{28 + 20 + 42 + 64 + 39 + 9 + 12, 83}), MultiRowBarSize(layout, 3));
}

// Row mode: a label and a candidate per row. The first row's label is empty (Space picks it)
// and follows the first-candidate mark; the candidates of every row start in one column, and
// each row's pane holds its own candidate whole.
TEST(RowColumns, EveryRowsCandidateStartsInOneColumnAndFitsItsPane) {
    const CellSizes cells = {
        {{0, 16}, {64, 16}},   // first row: mark, no label, a long candidate
        {{18, 16}, {32, 16}},  // " 2 " and a short one
        {{18, 16}, {48, 18}},
    };
    const ColumnLayout layout = MeasureColumns(cells);
    // The row height RowModeSize uses, as its 3 * rowHeight check below confirms.
    const int rowHeight = layout.cellHeight + 5;
    const int textX = RowColumnX(layout, 1);
    EXPECT_EQ(2, RowColumnX(layout, 0));
    // The mark and the first row's label stand before the candidates' column, as do the others.
    EXPECT_LE(RowColumnX(layout, 0) + kFirstCandidateMarkWidth + cells[0][0].cx, textX);
    EXPECT_LE(RowColumnX(layout, 0) + cells[1][0].cx, textX);
    int widest = 0;
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const int width = RowPaneWidth(layout, row, rowHeight);
        // Each row's pane ends 4 past its own candidate plus half a row, so row widths differ and
        // RowModeSize takes the widest.
        EXPECT_EQ(textX + cells[row][1].cx + 4 + rowHeight / 2, width);
        widest = std::max(widest, width);
    }
    EXPECT_EQ((UiSize{widest, 3 * rowHeight}), RowModeSize(layout));
}

TEST(MeasureColumns, NoRowsGiveTheMinimumPane) {
    // An empty layout still yields height 17, and a row index past the end gets the bare 2 + 4 +
    // 12 frame instead of failing.
    const ColumnLayout layout = MeasureColumns({});
    EXPECT_EQ(0, layout.Rows());
    EXPECT_EQ(17, RowModeSize(layout).cy);
    EXPECT_EQ(2 + 4 + 12, RowPaneWidth(layout, 5, 24));
}

TEST(ForecastPaneSize, ShowsAtMostThreeItemsWithLabels) {
    const std::vector<UiSize> four = {{40, 18}, {30, 18}, {20, 18}, {99, 18}};
    // Only the first three sizes count, so the 99-wide fourth is dropped. The width is 30, then
    // the items, then 15 + 1 + 3 for each gap between items. The height is 18 + 6, and an empty
    // list gives a zero size.
    EXPECT_EQ((UiSize{30 + 40 + 30 + 20 + 2 * (15 + 1 + 3), 24}), ForecastPaneSize(four, 15));
    EXPECT_EQ((UiSize{70, 24}), ForecastPaneSize({{40, 18}}, 15));
    EXPECT_EQ((UiSize{}), ForecastPaneSize({}, 15));
}

// A line of three candidates "AA 2 BBBB 3 C" (13 bytes) painted 130 wide from x 28.
BarHit ThreeCandidates() {
    // 130 pixels over 13 bytes is 10 per byte, so the candidates span x 28..48, 78..118 and
    // 148..158, with 30-wide separators between them.
    BarHit bar;
    bar.textStart = 28;
    bar.paintedWidth = 130;
    bar.lineLength = 13;
    bar.textLengths = {2, 4, 1};
    return bar;
}

TEST(CandidateClickKey, MapsTheClickToTheCandidateOrAPagingKey) {
    BarHit ten;
    ten.textStart = 28;
    // Ten 2-byte candidates with 3-byte separators, painted at 1 pixel per byte: candidate i
    // covers 28 + 5i to 28 + 5i + 2.
    ten.paintedWidth = 10 * 2 + 9 * 3;
    ten.lineLength = ten.paintedWidth;
    ten.textLengths.assign(10, 2);
    struct Case {
        const char* what;
        BarHit bar;
        int x;
        int y;
        int pages;
        int key;
    } const cases[] = {
        {"first candidate", ThreeCandidates(), 30, 5, 1, 0x20},
        {"mark left of the text", ThreeCandidates(), 2, 5, 1, 0x20},
        {"second candidate", ThreeCandidates(), 28 + 60, 5, 1, '2'},
        {"third candidate", ThreeCandidates(), 28 + 125, 5, 1, '3'},
        {"right of the text, one page", ThreeCandidates(), 170, 5, 1, '3'},
        {"right of the text, upper half", ThreeCandidates(), 170, 5, 2, 0xBE},
        {"right of the text, lower half", ThreeCandidates(), 170, 20, 2, 0xBC},
        {"tenth candidate", ten, 28 + 46, 5, 1, '0'},
        {"ninth candidate", ten, 28 + 41, 5, 1, '9'},
        {"nothing painted", BarHit{}, 30, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar height is 30. With two pages, a click right of the text picks a paging key by
        // half (y 5 in the upper half, y 20 in the lower); with one page it picks the last
        // candidate. A click at 28 + 41 falls in the ninth candidate's 40..42, and one at 28 + 46
        // in the tenth's 45..47. An empty BarHit returns 0.
        EXPECT_EQ(c.key, CandidateClickKey(c.bar, c.x, c.y, 30, c.pages));
    }
}

TEST(ForecastItemAtX, TakesTheFirstItemEndingAtOrRightOfTheClick) {
    const std::vector<int> edges = {50, 90, 130};
    const struct {
        int x;
        int item;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {130, 2}, {300, 2}};
    // Edges are the items' right ends, and the first edge at or past x wins. A click past 130
    // still gets the last item, and an empty list gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(c.item, ForecastItemAtX(edges, c.x)) << c.x;
    EXPECT_EQ(-1, ForecastItemAtX({}, 10));
}

}  // namespace
