// The symbol pane under the mouse, on the real pane window owned by the real bar: the pressed
// look of its buttons and cells read from the screen, dragging it by its empty space, picking
// with Shift held, and its two menus.
#include <string>
#include <vector>

#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "BarWithEngineFixture_win.h"
#include "ImeSettings.h"
#include "MoveCursor_win.h"
#include "SymbolPaneLayout.h"

namespace {

const char kFirstSpecialSymbol[] = "\xA1\xAA";  // the dash in the first cell of page 0

POINT Centre(const UiRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Whether the outermost ring of pixels of `rect` in the shot is the system's push-button
// frame, pressed or not. Only the ring: the cell's label and symbol lie inside it.
bool HasButtonFrame(const OffscreenBitmap& shot, const UiRect& rect, bool pressed) {
    const int width = rect.Width();
    const int height = rect.Height();
    OffscreenBitmap face(width, height);
    RECT all = {0, 0, width, height};
    DrawFrameControl(face.Dc(), &all, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool onRing = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (onRing && face.Pixel(x, y) != shot.Pixel(rect.left + x, rect.top + y))
                return false;
        }
    }
    return true;
}

// Holds the Shift key down on the desktop's keyboard until it goes out of scope.
class ShiftHeldDown {
  public:
    ShiftHeldDown() { Send(0); }
    ~ShiftHeldDown() { Send(KEYEVENTF_KEYUP); }

  private:
    static void Send(DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_SHIFT;
        input.ki.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
};

// The menu the pane opens is run by a timer inside the menu's own loop: it notes the check
// marks of the items and chooses the item at `g_menuChoice` (from 1) with the keyboard, or
// with 0 dismisses the menu.
int g_menuChoice = 0;
std::vector<bool> g_menuChecks;

void CALLBACK ChooseFromMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    g_menuChecks.clear();
    for (int item = 0; item < GetMenuItemCount(menu); ++item)
        g_menuChecks.push_back((GetMenuState(menu, item, MF_BYPOSITION) & MF_CHECKED) != 0);
    for (int down = 0; down < g_menuChoice; ++down)
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, g_menuChoice > 0 ? VK_RETURN : VK_ESCAPE, 0);
}

class SymbolPaneMouseTest : public BarWithEngineTest {
  protected:
    void SetUp() override {
        BarWithEngineTest::SetUp();
        g_imeSettings[ImeIndex::CurSymbolPage] = 0;
        SymbolKey();
        ASSERT_TRUE(IsSymbolPaneShown());
        RECT client = {};
        GetClientRect(SymbolPane(), &client);
        m_cell = (client.bottom - 8) / 5;
    }

    // The mouse messages at a client point, as the pane's procedure receives them.
    void Mouse(UINT message, POINT at) {
        SendMessageW(SymbolPane(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                     MAKELPARAM(at.x, at.y));
    }
    void Click(POINT at) {
        Mouse(WM_LBUTTONDOWN, at);
        Mouse(WM_LBUTTONUP, at);
    }
    // A click that opens one of the pane's menus, which chooses its `choice`th item.
    void ClickMenuButton(const UiRect& button, int choice) {
        g_menuChoice = choice;
        SetTimer(nullptr, 0, 100, ChooseFromMenu);
        Click(Centre(button));
    }
    // "pressed" or "normal" as the frame of `rect` on the screen shows, "neither" otherwise.
    std::string Look(const UiRect& rect) {
        const auto shot = ShootClient(SymbolPane());
        const bool pressed = HasButtonFrame(*shot, rect, true);
        const bool normal = HasButtonFrame(*shot, rect, false);
        return pressed == normal ? "neither" : pressed ? "pressed" : "normal";
    }
    // A client point on none of the pane's buttons and cells: where it can be dragged.
    POINT EmptySpot() const {
        RECT client = {};
        GetClientRect(SymbolPane(), &client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (SymbolPaneHitTest(m_cell, {x, y}).what == SymbolHit::Nothing)
                    return {x, y};
        return {-1, -1};
    }

    int m_cell = 0;
};

// A button or cell looks pressed while the button is held on it, and only then; released
// elsewhere it does nothing.
TEST_F(SymbolPaneMouseTest, ARegionLooksPressedOnlyWhileTheButtonIsHeldOnIt) {
    const struct {
        const char* what;
        UiRect rect;
    } regions[] = {
        {"cell", SymbolCellRect(m_cell, 1, 0)},
        {"Close", SymbolCloseRect(m_cell)},
        {"More...", SymbolMoreRect(m_cell)},
        {"options", SymbolOptionsRect(m_cell)},
    };
    const POINT away = Centre(SymbolCellRect(m_cell, 0, 5));
    for (const auto& r : regions) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ("normal", Look(r.rect));
        Mouse(WM_LBUTTONDOWN, Centre(r.rect));
        EXPECT_EQ("pressed", Look(r.rect));
        EXPECT_EQ("normal", Look(SymbolCellRect(m_cell, 0, 5)));
        Mouse(WM_MOUSEMOVE, away);
        EXPECT_EQ("normal", Look(r.rect));
        Mouse(WM_MOUSEMOVE, Centre(r.rect));
        EXPECT_EQ("pressed", Look(r.rect));
        Mouse(WM_MOUSEMOVE, away);
        Mouse(WM_LBUTTONUP, away);
        EXPECT_EQ("normal", Look(r.rect));
        EXPECT_TRUE(IsSymbolPaneShown());
        EXPECT_TRUE(m_host->emitted.empty());
    }
    // A whole click on a cell picks its symbol and leaves it drawn normal.
    Click(Centre(SymbolCellRect(m_cell, 0, 0)));
    EXPECT_EQ(std::vector<std::string>{kFirstSpecialSymbol}, m_host->emitted);
    EXPECT_EQ("normal", Look(SymbolCellRect(m_cell, 0, 0)));
}

// Pressed on empty space the pane follows the cursor, and it opens where it was left.
TEST_F(SymbolPaneMouseTest, DraggingByEmptySpaceMovesThePaneWhereItReopens) {
    HWND pane = SymbolPane();
    RECT start = {};
    GetWindowRect(pane, &start);
    const POINT spot = EmptySpot();
    ASSERT_GE(spot.x, 0);
    const POINT grab = {start.left + spot.x, start.top + spot.y};
    MoveCursorTo(grab);
    // The pane is disabled: a press reaches it as a cursor message.
    SendMessageW(pane, WM_SETCURSOR, reinterpret_cast<WPARAM>(pane),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(pane, GetCapture());
    MoveCursorTo({grab.x - 30, grab.y - 20});
    Mouse(WM_MOUSEMOVE, spot);
    RECT rect = {};
    GetWindowRect(pane, &rect);
    EXPECT_EQ(start.left - 30, rect.left);
    EXPECT_EQ(start.top - 20, rect.top);
    MoveCursorTo({grab.x - 50, grab.y - 35});
    Mouse(WM_MOUSEMOVE, spot);
    Mouse(WM_LBUTTONUP, spot);
    EXPECT_NE(pane, GetCapture());
    GetWindowRect(pane, &rect);
    EXPECT_EQ(start.left - 50, rect.left);
    EXPECT_EQ(start.top - 35, rect.top);
    EXPECT_TRUE(m_host->emitted.empty());

    SymbolKey();
    ASSERT_FALSE(IsSymbolPaneShown());
    SymbolKey();
    GetWindowRect(pane, &rect);
    EXPECT_EQ(start.left - 50, rect.left);
    EXPECT_EQ(start.top - 35, rect.top);
}

// On a page with capitals, a click with Shift held picks the capital.
TEST_F(SymbolPaneMouseTest, ShiftClickOnARussianLetterPicksTheCapital) {
    g_imeSettings[ImeIndex::FourthRdoBtnPageNumber] = 7;
    Click(Centre(SymbolPageButtonRect(m_cell, 3)));
    ASSERT_EQ(7, g_imeSettings[ImeIndex::CurSymbolPage]);
    const POINT firstLetter = Centre(SymbolCellRect(m_cell, 1, 0));
    Click(firstLetter);
    {
        ShiftHeldDown shift;
        ASSERT_NE(0, GetAsyncKeyState(VK_SHIFT) & 0x8000);
        Click(firstLetter);
    }
    Click(firstLetter);
    // Small a, capital A, and small again once Shift is up.
    EXPECT_EQ((std::vector<std::string>{"\xA7\xD1", "\xA7\xA1", "\xA7\xD1"}), m_host->emitted);
}

// "More..." gives the chosen page to the fourth page button and shows it; the options menu
// shows each switch's check mark and flips the one chosen. Right after a choice the next
// click on a cell picks its symbol; a menu dismissed without a choice takes the pane's next
// press (the click beside the menu that dismissed it).
TEST_F(SymbolPaneMouseTest, TheMenusChooseAPageAndFlipASwitch) {
    g_imeSettings[ImeIndex::FourthRdoBtnPageNumber] = 3;
    ClickMenuButton(SymbolMoreRect(m_cell), 1);  // pages 4 to 16: the first is punctuation
    EXPECT_EQ(4, g_imeSettings[ImeIndex::FourthRdoBtnPageNumber]);
    EXPECT_EQ(4, g_imeSettings[ImeIndex::CurSymbolPage]);
    EXPECT_EQ(13u, g_menuChecks.size());
    const POINT opening = Centre(SymbolCellRect(m_cell, 1, 0));
    Click(opening);
    EXPECT_EQ(std::vector<std::string>{"\xA1\xBC"}, m_host->emitted);  // the opening 〖

    g_imeSettings[ImeIndex::InputSymbolOnlyUseMouse] = 0;
    g_imeSettings[ImeIndex::InputSymbolPairwise] = 1;
    g_imeSettings[ImeIndex::CloseSymbolWndAfterInput] = 0;
    ClickMenuButton(SymbolOptionsRect(m_cell), 0);
    EXPECT_EQ((std::vector<bool>{false, true, false}), g_menuChecks);
    m_host->Clear();
    Click(opening);
    EXPECT_TRUE(m_host->emitted.empty());

    ClickMenuButton(SymbolOptionsRect(m_cell), 3);
    EXPECT_EQ(1, g_imeSettings[ImeIndex::CloseSymbolWndAfterInput]);
    EXPECT_EQ(1, g_imeSettings[ImeIndex::InputSymbolPairwise]);
    Click(opening);
    EXPECT_EQ(std::vector<std::string>{"\xA1\xBC\xA1\xBD"}, m_host->emitted);  // with its 〗
    EXPECT_FALSE(IsSymbolPaneShown());  // closed after the pick, as just switched on
}

}  // namespace
