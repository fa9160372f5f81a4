// The hint pane: placed inside the work area, wrapped within its bounds, closed by its close
// box or Esc.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "InfoMsgPane_win.h"
#include "UiUtilities_win.h"

namespace {

// Reads the pane's screen rectangle; if GetWindowRect fails, the zeroed rectangle is returned, and
// the comparisons below then fail.
RECT PaneRect() {
    RECT rect = {};
    GetWindowRect(InfoMsgPaneWindow(), &rect);
    return rect;
}

class InfoMsgPaneTest : public testing::Test {
  protected:
    // Every test measures the pane against the work area read here, and TearDown hides the pane so
    // the next test does not start with one already shown.
    void SetUp() override { GetWorkArea(m_work, false); }
    void TearDown() override { HideInfoMsgPane(); }
    RECT m_work = {};
};

TEST_F(InfoMsgPaneTest, AHintNearTheBottomRightCornerGoesAboveAndLeft) {
    // The point is 20 pixels in from the work area's bottom right corner, so a pane opened below
    // or to the right of it would leave the work area.
    const POINT at = {m_work.right - 20, m_work.bottom - 20};
    ASSERT_EQ(1, ShowInfoMsgPane(nullptr, at.x, at.y, "a hint near the corner", 0));
    ASSERT_TRUE(IsWindowVisible(InfoMsgPaneWindow()));
    const RECT pane = PaneRect();
    EXPECT_LT(pane.right, at.x);
    EXPECT_LT(pane.top, at.y);
    EXPECT_LE(pane.bottom, m_work.bottom);
    EXPECT_GE(pane.left, m_work.left);
}

TEST_F(InfoMsgPaneTest, LongHintsWrapWithinTwoThirdsOfTheWorkArea) {
    ASSERT_EQ(1, ShowInfoMsgPane(nullptr, 10, 10, "short", 0));
    const RECT shortPane = PaneRect();
    std::string text;
    // 120 repeats of "word " make 600 characters, far wider than one line may be.
    for (int i = 0; i < 120; ++i) {
        text += "word ";
    }
    ASSERT_EQ(1, ShowInfoMsgPane(nullptr, 10, 10, text.c_str(), 0));
    const RECT longPane = PaneRect();
    // The width allowed is two thirds of the work area plus 40 pixels: a 1920 pixel wide work area
    // allows 1280 + 40 = 1320. A height over twice the one-word pane's shows the text was wrapped
    // onto more lines.
    EXPECT_LE(longPane.right - longPane.left, (m_work.right - m_work.left) * 2 / 3 + 40);
    EXPECT_GT(longPane.bottom - longPane.top, 2 * (shortPane.bottom - shortPane.top));
}

TEST_F(InfoMsgPaneTest, CloseBoxAndEscHideThePane) {
    // closable decides the last argument of ShowInfoMsgPane (1 or 0), and visible is the state
    // expected after the click or the key.
    struct Case { const char* name; bool closable; bool clickBox; bool esc; bool visible; };
    const Case cases[] = {
        {"click in the close box", true, true, false, false},
        {"click elsewhere", true, false, false, true},
        {"click in the box of a pane without one", false, true, false, true},
        {"Esc", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1, ShowInfoMsgPane(nullptr, 200, 200, "close me", c.closable ? 1 : 0));
        HWND pane = InfoMsgPaneWindow();
        const RECT rect = PaneRect();
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        // The point the test takes for the close box lies caption/8 + caption/4 in from the top
        // right corner: with a caption of 24 that is 3 + 6 = 9 pixels left of the right edge and
        // below the top.
        const POINT box = {rect.right - caption / 8 - caption / 4, rect.top + caption / 8 + caption / 4};
        // A point 3 pixels in from the bottom left corner, away from the close box.
        const POINT inside = {rect.left + 3, rect.bottom - 3};
        // The click is decided from the point given, not from where a virtual display's
        // cursor happens to be when the pane asks.
        if (c.esc) {
            SendMessageW(pane, WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            ClickInfoMsgPane(c.clickBox ? box : inside);
        }
        EXPECT_EQ(c.visible, IsWindowVisible(pane) != FALSE);
    }
}

}  // namespace
