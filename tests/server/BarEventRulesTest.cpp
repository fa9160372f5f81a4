/*
 * Tests the bar's event decisions as pure functions of tick counts and state: whether a tray click
 * toggles the bar, which command a cell click posts, what a hover timer tick does, and whether a
 * tip has expired. Each tray case starts from a fresh TrayClicks history, so no case leaks into
 * the next.
 */
#include "BarEventRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "BarCells.h"
#include "CommandIds.h"

namespace {

// A second click within 500 ms, inclusive, is swallowed. The click after it toggles again, so a
// swallowed click starts no new pair. In the wrap case the unsigned difference 0x10-0xFFFFFF00 is
// 0x110, which is 272 ms, so it counts as a double click. history.last always keeps the latest
// click, even when that click did not toggle.
TEST(BarEventRules, TrayClicksToggleExceptTheSecondOfADoubleClick) {
    struct Case {
        const char* name;
        std::vector<uint32_t> clicks;
        std::vector<bool> toggles;
    };
    const Case cases[] = {
        {"slow clicks", {10000, 11000, 12000}, {true, true, true}},
        {"double click", {10000, 10300}, {true, false}},
        {"triple click toggles again", {10000, 10300, 10600}, {true, false, true}},
        {"exactly 500 ms apart is a double click", {10000, 10500}, {true, false}},
        {"501 ms apart is not", {10000, 10501}, {true, true}},
        {"across the tick-count wrap", {0xFFFFFF00u, 0x00000010u}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayClicks history;
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            EXPECT_EQ(c.toggles[i], TakeTrayClick(history, c.clicks[i])) << "click " << i;
        }
        EXPECT_EQ(c.clicks.back(), history.last);
    }
}

// Only Menu and Preferences wait for the last popup to close. A gap of 599 ms (5000-4401) posts
// nothing, while 600 ms posts ID_INPUT_MENU. The gap is taken either way round: 4500 against 5000
// is 500. Across the wrap, 0x100-0xFFFFFF00 is 0x200, which is 512. The other cells post their
// command even 100 ms after a close. Grip and 0 post nothing.
TEST(BarEventRules, CellClicksPostTheirCommandAndMenusWaitForTheLastPopup) {
    struct Case {
        uint32_t cell;
        uint32_t now;
        uint32_t lastPopupClose;
        int want;
    };
    const Case cases[] = {
        {BarCellFlag::InputMode, 5000, 4900, ID_TOGGLE_INPUT_MODE},
        {BarCellFlag::Keymap, 5000, 4900, ID_SHOW_KEYMAP},
        {BarCellFlag::FullWidth, 5000, 4900, ID_FULL_SIZE},
        {BarCellFlag::Punctuation, 5000, 4900, ID_CHN_PUNCT_MARK},
        {BarCellFlag::Menu, 5000, 4401, 0},  // the click that closed the popup
        {BarCellFlag::Menu, 5000, 4400, ID_INPUT_MENU},
        {BarCellFlag::Preferences, 5000, 4500, 0},
        {BarCellFlag::Preferences, 5000, 1000, ID_OPTIONS_MENU},
        {BarCellFlag::Menu, 4500, 5000, 0},  // the difference counts either way
        {BarCellFlag::Menu, 0x00000100u, 0xFFFFFF00u, 0},  // across the wrap
        {BarCellFlag::Grip, 5000, 0, 0},
        {0, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " at " << c.now);
        EXPECT_EQ(c.want, CellClickCommand(c.cell, c.now, c.lastPopupClose));
    }
}

// No hit always gives EndHover. With tipState 0, a hover of 1000 is not yet enough and 1040 shows
// the tip. With tipState 1, 1040 does nothing and 7040 hides the tip. With tipState 2, even 9000
// does nothing.
TEST(BarEventRules, HoverTicksShowTheTipAfterASecondAndHideItAfterSeven) {
    struct Case {
        uint32_t hit;
        int tipState;
        int hoverTime;
        HoverStep want;
    };
    const Case cases[] = {
        {0, 1, 500, HoverStep::EndHover},
        {BarCellFlag::Menu, 0, 1000, HoverStep::Nothing},
        {BarCellFlag::Menu, 0, 1040, HoverStep::ShowTip},
        {BarCellFlag::Menu, 1, 1040, HoverStep::Nothing},
        {BarCellFlag::Menu, 1, 7040, HoverStep::HideTip},
        {BarCellFlag::Menu, 2, 9000, HoverStep::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tipState << " " << c.hoverTime);
        EXPECT_EQ(c.want, DecideHoverTick(c.hit, c.tipState, c.hoverTime));
    }
}

// A lifetime of zero or below never expires. A lifetime of 5 from start 100 has not expired at 105
// but has at 106, so expiry needs strictly more than start plus lifetime.
TEST(BarEventRules, OnlyAPositiveTipLifetimeExpires) {
    EXPECT_FALSE(TipHasExpired(0, 100, 1000));
    EXPECT_FALSE(TipHasExpired(-1, 100, 1000));
    EXPECT_FALSE(TipHasExpired(5, 100, 105));
    EXPECT_TRUE(TipHasExpired(5, 100, 106));
}

}  // namespace
