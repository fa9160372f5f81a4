// The bar's window procedure driven the way the text service, the tray and the mouse drive it:
// messages to the bar window, answers read from the result, the exchange file, the settings
// and the commands the bar posts to itself. No engine is made: what these tests look at is
// decided before a key would reach it.
#include <ctime>
#include <string>
#include <thread>

#include "BarCells.h"
#include "BarMessages_win.h"
#include "BarWindowFixture_win.h"
#include "CommandIds.h"
#include "LifecycleRules.h"
#include "MoveCursor_win.h"
#include "SettingsFile.h"
#include "ShowKeymap_win.h"
#include "TrayIcon_win.h"

namespace {

// Returns the text that TakePostedCommands is expected to give for one posted command: the id
// followed by a semicolon. For example, 5 becomes "5;". No post at all compares against "".
std::string Id(int command) {
    return std::to_string(command) + ";";
}

// Each test starts with the Ctrl+Space latch cleared and modifiers read from m_held instead of the
// real keyboard. The exchange also starts with a pending length of 5 and no menu up.
class BarWndProcTest : public BarWindowTest {
  protected:
    void SetUp() override {
        BarWindowTest::SetUp();
        // The latch is process-wide and the Ctrl+Space test sets it, so it must start false for
        // each test.
        g_keyPath.ctrlSpaceLatch = false;
        m_held = 0;
        // The probe reports only Ctrl and Shift, taken from the m_held bits; every other key
        // counts as not held.
        SetKeyHeldProbe([this](int vk) {
            return (vk == VK_CONTROL && (m_held & kCtrl) != 0) ||
                   (vk == VK_SHIFT && (m_held & kShift) != 0);
        });
        // A nonzero length lets a test tell a cleared length ("0") from one that was left alone
        // ("5").
        WriteImeEnlen(5);
        WriteImeMenuUp(0);
    }

    void TearDown() override {
        // The probe captures this, so it is removed before the fixture goes away.
        SetKeyHeldProbe(nullptr);
        BarWindowTest::TearDown();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(g_barWindow, message, wParam, lParam);
    }

    // Finds the cell by its flag in kBarCells and takes the middle of its width and of the bar
    // height, in client coordinates, then converts the point to the screen. For example, a cell at
    // left 20 with width 16 gives x 28. An unknown flag gives {0, 0}.
    POINT CellCentre(UINT cell) const {
        for (const BarCell& c : kBarCells) {
            if (c.flag == cell) {
                POINT point = {c.left + c.width / 2, kBarCellHeight / 2};
                ClientToScreen(g_barWindow, &point);
                return point;
            }
        }
        return {};
    }

    // A left click on the cell: the system's cursor message at the press, then the release.
    void ClickCell(UINT cell) {
        const POINT at = CellCentre(cell);
        MoveCursorTo(at);
        // The low word carries the hit-test code and the high word carries the mouse message. The
        // release that follows carries no coordinates, so the click depends on the cursor placed
        // by MoveCursorTo.
        Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(g_barWindow),
             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        Send(WM_LBUTTONUP);
    }

    // Bits for m_held; a case can combine them, as kCtrl | kShift.
    static constexpr int kCtrl = 1;
    static constexpr int kShift = 2;
    int m_held = 0;
};

// Bit 29 of a key's data is the context code, which is set when Alt is held.
constexpr LPARAM kAltBit = 1 << 29;

TEST_F(BarWndProcTest, KeyMessagesAnswerAndWriteTheExchangeFile) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM vk;
        LPARAM data;
        int held;
        int32_t switchKey;  // ChnEnglshSwitchKey
        LRESULT result;
        const char* retVal;
        const char* enlen;
        std::string posted;
    };
    const Case cases[] = {
        // Only "RetVal" and "Emit" are written: "Enlen" keeps the 5 set before.
        {"F6 without forecast", WM_SRV_KEYDOWN, VK_F6, 0, 0, 0, 0, "0", "5", ""},
        {"F12 switches the mode", WM_SRV_KEYDOWN, VK_F12, 0, 0, 0, 1, "1", "0",
         Id(ID_TOGGLE_INPUT_MODE)},
        {"F12 as an ordinary key", WM_SRV_TESTKEY, VK_F12, 0, 0, 1, 0, "0", "0", ""},
        {"Alt+B posts and answers", WM_SRV_SINKKEY, 'B', kAltBit, 0, 0, 1, "1", "5",
         Id(ID_FULL_SIZE)},
        {"Alt+, posts and answers", WM_SRV_KEYDOWN, VK_OEM_COMMA, kAltBit, 0, 0, 1, "1", "5",
         Id(ID_CHN_PUNCT_MARK)},
        {"Alt+0 posts and finishes", WM_SRV_KEYDOWN, '0', kAltBit, 0, 0, 1, "1", "0",
         Id(ID_CHINESE_NUMBER)},
        {"Ctrl+Shift+8 shows the bar", WM_SRV_KEYDOWN, '8', 0, kCtrl | kShift, 0, 1, "1", "0",
         Id(ID_SHOW_TOOLBAR)},
        {"Alt+Tab released", WM_SRV_KEYUP, VK_TAB, kAltBit, 0, 0, 0, "0", "5", ""},
        {"letter released", WM_SRV_KEYUP, 'A', 0, 0, 0, 0, "0", "0", ""},
    };
    // Set once and kept for every case in the table.
    g_uiSettings.DefHotkey = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field is rewritten before each case, so a value written by an earlier case cannot
        // satisfy a check. RetVal 7 and Emit 1 are values no case expects, so they show whether
        // the bar wrote that field.
        WriteImeEnlen(5);
        WriteImeRetVal(7);
        WriteImeEmit(1);
        // Drains commands posted earlier, so only this case's posts are compared.
        TakePostedCommands();
        m_held = c.held;
        // The two F12 cases differ only in the message and in this setting: one posts the mode
        // toggle and answers 1, the other answers 0 and posts nothing.
        g_imeSettings[ImeIndex::ChnEnglshSwitchKey] = c.switchKey;
        // Checks the answer to the message first, then the three exchange fields, then the
        // commands the bar posted to itself.
        EXPECT_EQ(c.result, Send(c.message, c.vk, c.data));
        EXPECT_EQ(c.retVal, Exchange(kImeKeyRetVal));
        EXPECT_EQ("0", Exchange(kImeKeyEmit));
        EXPECT_EQ(c.enlen, Exchange(kImeKeyEnlen));
        EXPECT_EQ(c.posted, TakePostedCommands());
    }
}

// The text service asks about a chord in the test phase and again when it handles it (some
// applications ask twice in the test phase): the chord acts once, each question gets its answer.
// The window a key was typed in: the focused window of the application in front, which runs
// in a thread of its own; its front window when nothing in it has the focus.
TEST_F(BarWndProcTest, TheClientFocusIsTheFocusedWindowOfTheApplicationInFront) {
    // The application's windows are made, pumped and destroyed on their own thread, because a
    // window can be destroyed only by the thread that created it.
    for (const bool focusedChild : {true, false}) {
        SCOPED_TRACE(focusedChild ? "an edit field has the focus" : "nothing has the focus");
        HWND front = nullptr;
        HWND field = nullptr;
        // The events are manual-reset, so each stays signalled once set.
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread application([&] {
            front = CreateWindowExW(0, L"STATIC", L"application", WS_OVERLAPPEDWINDOW, 60, 60, 300,
                                    200, nullptr, nullptr, nullptr, nullptr);
            field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, front,
                                    nullptr, nullptr, nullptr);
            ShowWindow(front, SW_SHOW);
            SetForegroundWindow(front);
            SetFocus(focusedChild ? field : nullptr);
            SetEvent(ready);
            // Wakes for input or for done; messages are dispatched until done is set, so the
            // application stays responsive while the main thread queries it.
            while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) !=
                   WAIT_OBJECT_0) {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&message);
            }
            DestroyWindow(front);
        });
        WaitForSingleObject(ready, INFINITE);
        // Confirms that the application really came to the front; otherwise the focus check below
        // would test nothing.
        EXPECT_EQ(front, GetForegroundWindow());
        // When nothing in the application has the focus, the expected answer is its front window
        // itself.
        EXPECT_EQ(reinterpret_cast<FocusWindow>(focusedChild ? field : front),
                  CurrentClientFocus());
        // Signals done first, so the thread can leave its loop before the join; the handles are
        // closed only once the thread no longer waits on them.
        SetEvent(done);
        application.join();
        CloseHandle(ready);
        CloseHandle(done);
    }
}

TEST_F(BarWndProcTest, AChordAskedInBothPhasesActsOnce) {
    // The key data carries the Alt bit, 0x30 in the scan-code field (bits 16 to 23) and a repeat
    // count of 1.
    const LPARAM data = kAltBit | (0x30 << 16) | 1;
    TakePostedCommands();
    // Two test-phase questions and one handling question, all for the same press: each gets 1, but
    // ID_FULL_SIZE is posted only once.
    EXPECT_EQ(1, Send(WM_SRV_TESTKEY, 'B', data));
    EXPECT_EQ(1, Send(WM_SRV_TESTKEY, 'B', data));
    EXPECT_EQ(1, Send(WM_SRV_SINKKEY, 'B', data));
    EXPECT_EQ("1", Exchange(kImeKeyRetVal));
    EXPECT_EQ(Id(ID_FULL_SIZE), TakePostedCommands());
    // The next press of the same chord is a new key.
    EXPECT_EQ(1, Send(WM_SRV_TESTKEY, 'B', data));
    EXPECT_EQ(Id(ID_FULL_SIZE), TakePostedCommands());
    // Answers the handling phase for that second press as well.
    Send(WM_SRV_SINKKEY, 'B', data);
}

TEST_F(BarWndProcTest, CtrlSpaceReleaseTogglesUntilTheFirstKeyDownThenReleasesAreIgnored) {
    // Enables the Ctrl+Space switch and holds Ctrl for the whole test.
    g_imeSettings[ImeIndex::ChnEngSwitchKeyCtrlSpace] = 1;
    m_held = kCtrl;
    // A release with no key-down seen yet answers 1, posts ID_SHOW_TOOLBAR and leaves the latch
    // clear.
    EXPECT_EQ(1, Send(WM_SRV_KEYUP, VK_SPACE, 0));
    EXPECT_EQ(Id(ID_SHOW_TOOLBAR), TakePostedCommands());
    EXPECT_FALSE(g_keyPath.ctrlSpaceLatch);

    // A key-down also posts, and it sets the latch.
    EXPECT_EQ(1, Send(WM_SRV_KEYDOWN, VK_SPACE, 0));
    EXPECT_EQ(Id(ID_SHOW_TOOLBAR), TakePostedCommands());
    EXPECT_TRUE(g_keyPath.ctrlSpaceLatch);

    // Rewrites the length, so the loop can show that the ignored releases leave it untouched.
    WriteImeEnlen(5);
    for (WPARAM vk : {WPARAM{VK_SPACE}, WPARAM{'A'}}) {
        // With the latch set, a release of Space or of a letter answers 0 and posts nothing.
        EXPECT_EQ(0, Send(WM_SRV_KEYUP, vk, 0));
        EXPECT_EQ("", TakePostedCommands());
        EXPECT_EQ("5", Exchange(kImeKeyEnlen));
    }
}

TEST_F(BarWndProcTest, CaretMessagesKeepTheLastPointOnlyWithTheFloatingPrompt) {
    g_imeSettings[ImeIndex::useFloatPromptPane] = 0;
    // With the floating prompt off, the message is dropped and the x coordinate stays at 0.
    Send(WM_SRV_CARETPOS, MAKELONG(300, 200), MAKELONG(340, 220));
    EXPECT_EQ(0, g_ctrlBar.lastCaret.x);

    g_imeSettings[ImeIndex::useFloatPromptPane] = 1;
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        POINT want;
    };
    // wParam and lParam each pack x in the low word and y in the high word, as two corners of the
    // caret. The kept point is the x of wParam and the y of lParam: (300,200) and (340,220) give
    // (300,220). A negative low word stays negative, as in -20. An all-zero message still
    // overwrites the earlier point.
    const Case cases[] = {
        {MAKELONG(300, 200), MAKELONG(340, 220), {300, 220}},  // left and bottom of the extent
        {MAKELONG(50, 60), MAKELONG(50, 60), {50, 60}},        // a single point
        {MAKELONG(-20, 10), MAKELONG(-5, 40), {-20, 40}},      // a screen left of the main one
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Send(WM_SRV_CARETPOS, c.wParam, c.lParam);
        EXPECT_EQ(c.want.x, g_ctrlBar.lastCaret.x);
        EXPECT_EQ(c.want.y, g_ctrlBar.lastCaret.y);
    }
}

TEST_F(BarWndProcTest, CommandsChangeSettingsInTheirModeOnly) {
    struct Case {
        const char* name;
        int command;
        bool western;
        ImeIndex setting;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"full size in Chinese mode", ID_FULL_SIZE, false, ImeIndex::FullSize, 0, 1},
        {"full size in Western mode", ID_FULL_SIZE, true, ImeIndex::FullSize, 0, 0},
        {"punctuation in Chinese mode", ID_CHN_PUNCT_MARK, false, ImeIndex::UseChnPunctMark, 1, 0},
        {"punctuation in Western mode", ID_CHN_PUNCT_MARK, true, ImeIndex::UseChnPunctMark, 1, 1},
        {"space in output", ID_ADD_SPACE, true, ImeIndex::AddSpaceInOutput, 0, 1},
        {"traditional output", ID_TOGGLE_TRADITIONAL, false, ImeIndex::FanTi, 0, 1},
        {"forecast word does nothing", ID_FORECAST_WORD, false, ImeIndex::FanTi, 1, 1},
        {"a high word matches nothing", (1 << 16) | ID_FULL_SIZE, false, ImeIndex::FullSize, 0,
         0},
    };
    // Each case sets the mode and the starting value, sends the command and reads the setting
    // back. Every command answers 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        g_imeSettings[c.setting] = c.before;
        // The high-word case shows that the whole wParam is matched: (1 << 16) | ID_FULL_SIZE
        // changes nothing.
        EXPECT_EQ(0, Send(WM_COMMAND, static_cast<WPARAM>(static_cast<unsigned>(c.command))));
        EXPECT_EQ(c.after, g_imeSettings[c.setting]);
    }
}

TEST_F(BarWndProcTest, ModeCommandsSwitchAndClearPendingLength) {
    g_imeSettings[ImeIndex::WesternMode] = 0;
    // In Chinese mode this command does not run, so the length keeps its 5.
    Send(WM_COMMAND, ID_CHINESE_MODE);
    EXPECT_EQ(0, g_imeSettings[ImeIndex::WesternMode]);
    EXPECT_EQ("5", Exchange(kImeKeyEnlen));

    // The toggle enters Western mode, writes input mode "0" and clears the pending length.
    Send(WM_COMMAND, ID_TOGGLE_INPUT_MODE);
    EXPECT_EQ(1, g_imeSettings[ImeIndex::WesternMode]);
    EXPECT_EQ("0", Exchange(kImeKeyInputMode));
    EXPECT_EQ("0", Exchange(kImeKeyEnlen));

    // From Western mode exactly one switch back.
    Send(WM_COMMAND, ID_CHINESE_MODE);
    EXPECT_EQ(0, g_imeSettings[ImeIndex::WesternMode]);
    EXPECT_EQ("1", Exchange(kImeKeyInputMode));
}

TEST_F(BarWndProcTest, InterfaceLanguageIsWrittenAtOnce) {
    // Sets ChnUI to 2 and reads it back from the settings file in the test folder, which shows it
    // was written without waiting for an exit.
    Send(WM_COMMAND, ID_UI_TRADITIONAL);
    EXPECT_EQ(2, g_imeSettings[ImeIndex::ChnUI]);
    EXPECT_EQ(kUiChineseTraditional, g_uiSettings.language.effectiveLanguage);
    char value[16] = {};
    GetPrivateProfileStringA(kConfigSection, "ChnUI", "", value, sizeof value,
                             m_dir.File(kSettingsFileName).c_str());
    EXPECT_STREQ("2", value);
}

TEST_F(BarWndProcTest, GuardedCommandsWaitForTheOpenDialog) {
    // Were the guard missing, the modal dialogs would run and the test would not end.
    g_ctrlBar.dialogOpen = true;
    // Every one of these commands answers 0 while a dialog is open, and the menu-up flag stays
    // "0". Find-by-parts passes the command rules and must refuse on its own.
    for (int command : {ID_INPUT_OPTIONS, ID_INTERFACE_PREFS, ID_FIND_SAYING, ID_MANAGE_WORDBASE,
                        ID_WORDBASE_KEY, ID_FIND_BY_PARTS}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(0, Send(WM_COMMAND, command));
        EXPECT_EQ("0", Exchange(kImeKeyMenuUp));
    }
    // The flag is process-wide, so it is cleared for the tests that follow.
    g_ctrlBar.dialogOpen = false;
}

TEST_F(BarWndProcTest, TheSecondTrayClickOfADoubleClickDoesNothing) {
    ShowWindow(g_barWindow, SW_HIDE);
    const DWORD now = GetTickCount();
    // Both earlier clicks are seconds old, so this click counts as a single click and shows the
    // hidden bar.
    g_ctrlBar.trayClicks[0] = now - 2000;
    g_ctrlBar.trayClicks[1] = now - 4000;
    EXPECT_EQ(0, Send(WM_SRV_TRAYNOTIFY, 1, WM_LBUTTONDOWN));
    EXPECT_TRUE(IsWindowVisible(g_barWindow));
    // A click just after it is the second of a double click.
    g_ctrlBar.trayClicks[0] = GetTickCount();
    g_ctrlBar.trayClicks[1] = g_ctrlBar.trayClicks[0] - 2000;
    Send(WM_SRV_TRAYNOTIFY, 1, WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(g_barWindow));
    // A third one right after the second toggles again.
    g_ctrlBar.trayClicks[1] = GetTickCount();
    // Both kept clicks are now, so this third click counts again and hides the bar.
    g_ctrlBar.trayClicks[0] = g_ctrlBar.trayClicks[1];
    Send(WM_SRV_TRAYNOTIFY, 1, WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(g_barWindow));
}

TEST_F(BarWndProcTest, ClickedCellsPostTheirCommandsButNotAMenuRightAfterAPopup) {
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    // The last popup closed 5 seconds ago, so the clicks below act.
    g_ctrlBar.lastPopupClose = GetTickCount() - 5000;
    TakePostedCommands();
    ClickCell(BarCellFlag::InputMode);
    EXPECT_EQ(Id(ID_TOGGLE_INPUT_MODE), TakePostedCommands());
    ClickCell(BarCellFlag::Menu);
    EXPECT_EQ(Id(ID_INPUT_MENU), TakePostedCommands());

    // A popup that has just closed makes the next click on a cell post nothing, and it leaves no
    // drag state or button-down flag behind.
    g_ctrlBar.lastPopupClose = GetTickCount();
    ClickCell(BarCellFlag::Preferences);
    EXPECT_EQ("", TakePostedCommands());
    EXPECT_EQ(0, GetWindowLongW(g_barWindow, kDragStateIndex));
    EXPECT_FALSE(g_ctrlBar.buttonDown);
}

TEST_F(BarWndProcTest, DraggingTheGripMovesTheBarFromTheSecondMoveOn) {
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    RECT start = {};
    GetWindowRect(g_barWindow, &start);
    const POINT grip = CellCentre(BarCellFlag::Grip);
    MoveCursorTo(grip);
    Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(g_barWindow),
         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // A press on the grip only marks the button as down.
    EXPECT_EQ(kDragButtonDown, GetWindowLongW(g_barWindow, kDragStateIndex));

    MoveCursorTo({grip.x + 30, grip.y + 20});
    Send(WM_MOUSEMOVE);
    RECT rect = {};
    GetWindowRect(g_barWindow, &rect);
    EXPECT_EQ(start.left, rect.left);  // the first move only arms the drag
    EXPECT_EQ(kDragButtonDown | kDragMoving, GetWindowLongW(g_barWindow, kDragStateIndex));

    // The offset is measured from the press point, not from the previous move: the bar moves by
    // the full (40, 25).
    MoveCursorTo({grip.x + 40, grip.y + 25});
    Send(WM_MOUSEMOVE);
    GetWindowRect(g_barWindow, &rect);
    EXPECT_EQ(start.left + 40, rect.left);
    EXPECT_EQ(start.top + 25, rect.top);

    Send(WM_LBUTTONUP);
    GetWindowRect(g_barWindow, &rect);
    EXPECT_EQ(start.left + 40, rect.left);
    // The release keeps both the position and the width, clears the drag state and stores the new
    // place in barRect.
    EXPECT_EQ(start.right - start.left, rect.right - rect.left);
    EXPECT_EQ(0, GetWindowLongW(g_barWindow, kDragStateIndex));
    EXPECT_EQ(g_ctrlBar.barRect.left, rect.left);  // kept by the move
    // Nothing was clicked: no command.
    EXPECT_EQ("", TakePostedCommands());
}

TEST_F(BarWndProcTest, TimersRestWhileAMenuIsUp) {
    // While the exchange reports a menu up, a main tick does not count; the same holds for a
    // candidate menu.
    WriteImeMenuUp(1);
    Send(WM_TIMER, kMainTimerId);
    EXPECT_EQ(0, g_ctrlBar.tickCount);
    WriteImeMenuUp(0);
    Send(WM_TIMER, kMainTimerId);
    EXPECT_EQ(1, g_ctrlBar.tickCount);
    g_ctrlBar.candidateMenuUp = true;
    Send(WM_TIMER, kMainTimerId);
    EXPECT_EQ(1, g_ctrlBar.tickCount);
    g_ctrlBar.candidateMenuUp = false;
    // A tick from 9 gives 0, so the count starts over after 9.
    g_ctrlBar.tickCount = 9;
    Send(WM_TIMER, kMainTimerId);
    EXPECT_EQ(0, g_ctrlBar.tickCount);
}

TEST_F(BarWndProcTest, HoverTicksEndWhenTheCursorLeavesTheBar) {
    g_ctrlBar.hoveredCell = BarCellFlag::Menu;
    g_ctrlBar.tipState = 1;
    ShowWindow(g_tipPane, SW_SHOWNOACTIVATE);
    // A point outside the bar: the hover tick clears the hovered cell, sets the tip state to -1
    // and hides the tip.
    MoveCursorTo({2, 700});
    Send(WM_TIMER, kHoverTimerId);
    EXPECT_EQ(-1, g_ctrlBar.tipState);
    EXPECT_EQ(0u, g_ctrlBar.hoveredCell);
    EXPECT_FALSE(IsWindowVisible(g_tipPane));
}

TEST_F(BarWndProcTest, EndOfSessionQueryIsAnsweredYesAndStamped) {
    g_logoffSaveTime = 0;
    // Answers 1 to let the session end, and stamps the time of the save.
    EXPECT_EQ(1, Send(WM_QUERYENDSESSION));
    EXPECT_NE(0, g_logoffSaveTime);
    // The stamp is process-wide, so it is cleared for the tests that follow.
    g_logoffSaveTime = 0;
}

// The logoff saved everything, but it was cancelled and the user goes on: the stamp no longer
// stands for a save, so an exit right after it saves again.
TEST_F(BarWndProcTest, CancelledLogoffLeavesTheExitToSave) {
    g_logoffSaveTime = 0;
    Send(WM_QUERYENDSESSION);
    EXPECT_FALSE(ShouldSaveOnExit(static_cast<int64_t>(std::time(nullptr)), g_logoffSaveTime));
    // WM_ENDSESSION with FALSE means the end was cancelled. It answers 0 and undoes the stamp's
    // effect, so an exit saves again.
    EXPECT_EQ(0, Send(WM_ENDSESSION, FALSE));
    EXPECT_TRUE(ShouldSaveOnExit(static_cast<int64_t>(std::time(nullptr)), g_logoffSaveTime));
}

TEST_F(BarWndProcTest, KeymapCommandShowsTheWindowWithItsStatusTextAndHidesBoth) {
    // The same command toggles the window: the first shows it with its status text, the second
    // hides it and clears the text.
    Send(WM_COMMAND, ID_SHOW_KEYMAP);
    HWND keymap = KeymapWindowHandle();
    ASSERT_NE(nullptr, keymap);
    EXPECT_TRUE(IsWindowVisible(keymap));
    EXPECT_EQ("Tone/Stroke Keys Distribution", g_ctrlBar.statusText);
    Send(WM_COMMAND, ID_SHOW_KEYMAP);
    EXPECT_FALSE(IsWindowVisible(keymap));
    EXPECT_EQ("", g_ctrlBar.statusText);
    // The window outlives the command, so the test destroys it itself.
    DestroyKeymapWindow();
}

}  // namespace
