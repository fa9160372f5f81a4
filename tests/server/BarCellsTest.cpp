/*
 * Checks the bar's pure layout rules, without any windows: hit testing by x, how the kBarCells
 * table tiles the strip, choosing a tip from cell flags, choosing a cell's off image from the
 * modes, placing the tip against the work area, sizing the status pane, and skipping leading
 * blanks. Each test runs a table of cases, and SCOPED_TRACE labels any failing case with its
 * input.
 */
#include "BarCells.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The cases fix the cell edges. x=20 is still Menu and x=21 is InputMode, 60 is Keymap and 61 is
// FullWidth, and Grip runs from 121 to 128. Any x below 0 or above 128 hits no cell and returns 0.
TEST(BarCells, HitTestFindsTheCellWhoseRightEdgeIsPastX) {
    struct Case { int x; uint32_t want; };
    const Case cases[] = {
        {-1, 0},
        {0, BarCellFlag::Menu},
        {20, BarCellFlag::Menu},
        {21, BarCellFlag::InputMode},
        {60, BarCellFlag::Keymap},
        {61, BarCellFlag::FullWidth},
        {100, BarCellFlag::Punctuation},
        {120, BarCellFlag::Preferences},
        {121, BarCellFlag::Grip},
        {128, BarCellFlag::Grip},
        {129, 0},
        {133, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.want, BarCellAtX(c.x));
    }
}

TEST(BarCells, CellsTileTheStripAndFitTheBar) {
    int left = 0;
    for (const BarCell& cell : kBarCells) {
        EXPECT_EQ(left, cell.left);
        // Each cell's midpoint must hit test back to that cell's own flag, which ties the table to
        // BarCellAtX. The cell's tip names the cell in the failure message.
        EXPECT_EQ(cell.flag, BarCellAtX(cell.left + cell.width / 2)) << cell.tip;
        left += cell.width;
    }
    // The cells may end short of kBarWidth. The first test shows that 129 through 133 hit no cell.
    EXPECT_LE(left, kBarWidth);
}

// Keymap|Menu yields "Menu", so the table's order decides the tip, not the value of the flags.
// Pressed alone, and bits that match no cell, give no tip.
TEST(BarCells, TipIsTheFirstSetCellInTableOrder) {
    struct Case { uint32_t flags; const char* want; };
    const Case cases[] = {
        {BarCellFlag::Grip, "Move Panel Position"},
        {BarCellFlag::Grip | BarCellFlag::Pressed, "Move Panel Position"},
        {BarCellFlag::Keymap | BarCellFlag::Menu, "Menu"},
        {BarCellFlag::Preferences, "System Preferences"},
        {BarCellFlag::Pressed, nullptr},
        {0, nullptr},
        {0x4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const char* tip = BarCellTip(c.flags);
        if (c.want == nullptr) {
            EXPECT_EQ(nullptr, tip);
        } else {
            // ASSERT ends this case at a missing tip, so STREQ only compares real strings.
            ASSERT_NE(nullptr, tip);
            EXPECT_STREQ(c.want, tip);
        }
    }
}

// Traced from the cases: InputMode shows its off row only when western is set. FullWidth shows it
// when western is set or the second field is clear. Punctuation shows it when western is set or
// the third field is clear. Menu and Grip never show it.
TEST(BarCells, OffImageFollowsModeAndSettings) {
    struct Case { uint32_t flag; BarModes modes; bool off; };
    const Case cases[] = {
        {BarCellFlag::InputMode, {false, true, true}, false},
        {BarCellFlag::InputMode, {true, true, true}, true},
        {BarCellFlag::FullWidth, {false, true, false}, false},
        {BarCellFlag::FullWidth, {false, false, true}, true},
        {BarCellFlag::FullWidth, {true, true, true}, true},
        {BarCellFlag::Punctuation, {false, false, true}, false},
        {BarCellFlag::Punctuation, {false, true, false}, true},
        {BarCellFlag::Punctuation, {true, true, true}, true},
        {BarCellFlag::Menu, {true, false, false}, false},
        {BarCellFlag::Grip, {true, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " western=" << c.modes.western);
        EXPECT_EQ(c.off, BarCellShowsOffRow(c.flag, c.modes));
    }
}

// Case one: bar bottom 126 plus tip height 22 is 148, inside 600, so the tip goes below at y=126
// and x=150+12=162. Case two: 578+22 reaches 600, so the tip goes above at 552-22=530, at the
// cursor's x. Case four: the tip is pulled to 736, so its 60 pixels end at 796, left of 800.
TEST(BarCells, TipGoesBelowTheBarWhenItFitsElseAboveAndStaysLeftOfTheEdge) {
    const UiRect work{0, 0, 800, 600};
    struct Case { const char* name; UiRect bar; int cursorX; UiSize tip; UiPoint want; };
    const Case cases[] = {
        {"below, right of cursor", {100, 100, 234, 126}, 150, {60, 22}, {162, 126}},
        {"bottom would touch the edge", {100, 552, 234, 578}, 150, {60, 22}, {150, 530}},
        {"above near bottom", {100, 570, 234, 596}, 150, {60, 22}, {150, 548}},
        {"pulled left at the right edge", {700, 100, 834, 126}, 780, {60, 22}, {736, 126}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, PlaceButtonTip(c.bar, work, c.cursorX, c.tip));
    }
}

TEST(BarCells, StatusPaneHasMarginsAndAMinimumHeight) {
    // The width gains 6 (100 becomes 106). The height has a floor of 17, so 10 and 0 both give 17,
    // while 16 gains 6 and becomes 22.
    EXPECT_EQ((UiSize{106, 17}), StatusPaneSize({100, 10}));
    EXPECT_EQ((UiSize{6, 17}), StatusPaneSize({0, 0}));
    EXPECT_EQ((UiSize{56, 22}), StatusPaneSize({50, 16}));
}

TEST(BarCells, LeadingBlanksAreSkipped) {
    // CR, LF, space and tab are all skipped, but only at the front: the trailing " \n" stays. An
    // all-blank input gives an empty string.
    EXPECT_STREQ("tip \n", SkipLeadingBlanks("\r\n \ttip \n"));
    EXPECT_STREQ("", SkipLeadingBlanks(" \t"));
    EXPECT_STREQ("x", SkipLeadingBlanks("x"));
}

}  // namespace
