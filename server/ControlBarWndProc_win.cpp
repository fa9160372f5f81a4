// The control bar's window procedure: the server's main window, to which the text service
// sends every key, the tray icon reports and the menus, the engine and the bar's own buttons
// post their commands. Its timers drive the tip, the clearing of the engine's tip and of stale
// input, and keep the bar on top.
#include <ctime>

#include "BarCommands_win.h"
#include "BarEventRules.h"
#include "BarMessages_win.h"
#include "BarPanes_win.h"
#include "ChnChars.h"
#include "ControlBar_win.h"
#include "CtrlBarState_win.h"
#include "DetailFiles.h"
#include "ExchangeLink_win.h"
#include "MainFrame_win.h"
#include "MdiApp_win.h"
#include "PaneChanges_win.h"
#include "PanePrimitives.h"
#include "Panes_win.h"
#include "ServerEngineHost_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "TrayIcon_win.h"
#include "UiUtilities_win.h"
#include "resource.h"

namespace {

// The main timer checks the engine's tip every this many ticks.
constexpr int kTipCheckTicks = 9;

// The server's own windows above the bar (its panes, its notes) stand there on purpose.
bool IsServerWindow(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// A raise restacks the bar with every pane it owns: a shown bar that no other program's window
// overlaps is left where it stands, as nothing on screen would change.
void RaiseToTop(HWND bar) {
    RECT place = {};
    if (IsWindowVisible(bar) && GetWindowRect(bar, &place) &&
        !IsCoveredFromAbove(bar, place, IsServerWindow)) {
        return;
    }
    SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OnCreate(HWND bar) {
    if (g_ctrlBar.stripBitmap == nullptr) {
        g_ctrlBar.stripBitmap =
            LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BAR_STRIP));
    }
    g_ctrlBar.mainTimerId = SetTimer(bar, kMainTimerId, kMainTimerMs, nullptr);
}

void OnDestroy(HWND bar) {
    if (g_ctrlBar.stripBitmap != nullptr) {
        DeleteObject(g_ctrlBar.stripBitmap);
        g_ctrlBar.stripBitmap = nullptr;
    }
    KillTimer(bar, kMainTimerId);
    g_ctrlBar.mainTimerId = 0;
    ChangeClipboardChain(bar, nullptr);
}

void OnMove(HWND bar) {
    GetWindowRect(bar, &g_ctrlBar.barRect);
    if (g_statusPane != nullptr) {
        SetWindowPos(g_statusPane, HWND_TOPMOST, g_ctrlBar.barRect.left, g_ctrlBar.barRect.bottom,
                     0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void OnPaint(HWND bar) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(bar, &paint);
    PaintBarButtons(bar, dc, 0);
    EndPaint(bar, &paint);
}

int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The engine closes (saving what it learned) before Windows knows whether the logoff goes on.
// The logon may end: everything is saved now, the bar's place too. WM_ENDSESSION comes as a
// sent message that the message loop never sees, and after it the system may end the
// process at any moment, so nothing can wait for the exit.
void OnQueryEndSession() {
    if (g_engine != nullptr) {
        g_engine->Close();
    }
    if (CMdiApp* app = CurrentApp()) {
        app->SaveSettings();
        app->SaveBarPosition();
    }
    g_logoffSaveTime = NowSeconds();
}

// A cancelled logoff leaves the server running: its engine, closed for the logoff, is loaded
// again so that typing goes on, and the logoff save no longer stands for the exit's save
// (what is typed and learned from now on is saved at the exit, however soon it comes). An
// ending one removes what shows the user's text and ends the loop (the exit then saves
// nothing again: the logoff save is recent).
void OnEndSession(WPARAM ending) {
    if (ending != FALSE) {
        RemoveDetailFiles();
        PostQuitMessage(0);
        return;
    }
    g_logoffSaveTime = 0;
    if (g_engine != nullptr && !g_engine->IsLoaded()) {
        g_engine->Init();
        g_engine->LoadDictionaries();
    }
}

void OnMainTick(HWND bar) {
    if (++g_ctrlBar.tickCount > kTipCheckTicks) {
        g_ctrlBar.tickCount = 0;
        if (g_engine != nullptr &&
            TipHasExpired(g_engine->m_tipLifetime, g_engine->m_tipTime, NowSeconds())) {
            ShowStatusText("");
            g_engine->m_tipLifetime = 0;
        }
        InvalidateRect(bar, nullptr, TRUE);
    }
    // In the single-bar layout the candidate pane sits over the bar's band: not raised then.
    const bool candidatesOnTop =
        g_imeSettings[ImeIndex::useFloatPromptPane] == 0 && IsFirstChoicePaneVisible();
    if (ReadImeMenuUp() == 0 && !g_ctrlBar.dialogOpen && !candidatesOnTop) {
        RaiseToTop(bar);
    }
    if (CMdiApp* app = CurrentApp()) {
        app->ClearStaleInput();
    }
}

void OnTimer(HWND bar, WPARAM id) {
    if (g_ctrlBar.dialogOpen || ReadImeMenuUp() != 0 || g_ctrlBar.candidateMenuUp) {
        return;
    }
    if (id == kMainTimerId) {
        OnMainTick(bar);
    } else if (id == kHoverTimerId) {
        OnHoverTick(bar);
    }
}

LRESULT OnTrayNotify(HWND bar, LPARAM mouseMessage) {
    const bool visible = IsWindowVisible(bar) != FALSE;
    switch (mouseMessage) {
        case WM_MOUSEMOVE:
            if (visible) {
                RaiseToTop(bar);
            }
            return 0;
        case WM_LBUTTONDOWN: {
            TrayClicks clicks = {g_ctrlBar.trayClicks[0], g_ctrlBar.trayClicks[1]};
            // The click shows or hides the bar; the input mode stays as the person left it.
            if (TakeTrayClick(clicks, GetTickCount())) {
                visible ? HideControlBar(BarModeSwitch::BarOnly)
                        : ShowControlBar(BarModeSwitch::BarOnly);
            }
            g_ctrlBar.trayClicks[0] = clicks.last;
            g_ctrlBar.trayClicks[1] = clicks.beforeLast;
            return 0;
        }
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            TrackBarMenu(visible ? BarMenu::TrayBarShown : BarMenu::TrayBarHidden);
            return 1;
        default:
            return 0;
    }
}

void OnShowBar(WPARAM show) {
    show != 0 ? ShowControlBar() : HideControlBar();
    if (g_engine != nullptr) {
        g_engine->EndComposition();
    }
}

void OnRepeatInput() {
    const bool forecastOnDisplay = g_engine != nullptr && g_engine->m_forecastShown != 0 &&
                                   g_engine->m_forecastItems.GetSize() > 0;
    if (g_imeSettings[ImeIndex::WesternMode] != 0 || !forecastOnDisplay) {
        OnRepeatLastChar();
        return;
    }
    g_engine->ChooseForecast(0, 0);
    // Through the engine's host, which injects every key that fetches the engine's text.
    g_engineHost->SendKeyInput(static_cast<int>(kMarkerVirtualKey),
                               static_cast<int>(SCAN_FETCH_FORECAST), KEYEVENTF_EXTENDEDKEY);
}

// The first learning of a finished multi-segment input lists every phrase text, which takes
// longer than a key may wait: done once the key that finished the input was answered and its
// panes drawn, not on the first key of the next input, which learns the phrase.
void PrepareDueLearningAfterAnswer(LRESULT answer) {
    if (g_engine == nullptr || !g_engine->IsLearningPrepDue()) {
        return;
    }
    ReplyMessage(answer);
    g_engine->PrepareDueLearning();
}

// The private messages of the text service and the tray; false for any other message.
bool OnPrivateMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_SRV_KEYDOWN:
        case WM_SRV_KEYUP:
        case WM_SRV_TESTKEY:
        case WM_SRV_SINKKEY: {
            {
                const PaneChangesAfterAnswer paneChanges;
                {
                    const ExchangeKeyWrites writes;
                    const HeldKeysMemo heldKeys;
                    result = OnBarKeyMessage(bar, message, wParam, lParam);
                }
                // Every value of the key is in the exchange file: the text service may go on
                // while the panes follow. An early answer is one more request to the window
                // system, so a key that changed no pane is answered by the return alone.
                if (ArePaneChangesPending())
                    ReplyMessage(result);
            }
            PrepareDueLearningAfterAnswer(result);
            return true;
        }
        case WM_SRV_CARETPOS:
            OnBarCaretPos(wParam, lParam);
            return true;
        case WM_SRV_SHOWBAR:
            OnShowBar(wParam);
            return true;
        case WM_SRV_SYMBOLINPUT:
            if (wParam == kSymbolInputRequest) {
                HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0);
            }
            return true;
        case WM_SRV_REPEATINPUT:
            OnRepeatInput();
            return true;
        case WM_SRV_TRAYNOTIFY:
            result = OnTrayNotify(bar, lParam);
            return true;
        default:
            return false;
    }
}

// What the bar answers while the dictionaries still load: being made, placed and painted,
// and the empty message that asks whether it answers. Every other message waits for the rest
// of the start first.
bool AnswersBeforeTheEngine(UINT message) {
    switch (message) {
        case WM_NULL:
        case WM_NCCREATE:
        case WM_CREATE:
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_SYNCPAINT:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_SHOWWINDOW:
        case WM_MOVE:
        case WM_SIZE:
        case WM_GETMINMAXINFO:
        case WM_NCACTIVATE:
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_CANCELMODE:
        case WM_QUERYNEWPALETTE:
        case WM_PALETTECHANGED:
        case WM_IME_SETCONTEXT:
        case WM_IME_NOTIFY:
        case WM_GETICON:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_NCHITTEST:
            return true;
        default:
            return false;
    }
}

}  // namespace

LRESULT CALLBACK ControlBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CMdiApp* app = CurrentApp();
    if (app != nullptr && !AnswersBeforeTheEngine(message)) {
        app->FinishStart();
    }
    LRESULT result = 0;
    if (OnPrivateMessage(window, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case kEngineLoadedMessage:
            return 0;  // the start was finished above
        case kStartNoticesMessage:
            if (app != nullptr) {
                app->ShowStartNotices();
            }
            return 0;
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        case WM_MOVE:
            OnMove(window);
            return 0;
        case WM_KILLFOCUS:
            PostMessageW(window, WM_CANCELMODE, 0, 0);
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_SETTINGCHANGE:
        case WM_DISPLAYCHANGE:
            ForgetWorkArea();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SYSCOLORCHANGE:
            ForgetLoadedBitmaps();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_QUERYENDSESSION:
            OnQueryEndSession();
            return 1;
        case WM_ENDSESSION:
            OnEndSession(wParam);
            return 0;
        case WM_SETCURSOR:
            OnBarSetCursor(window, HIWORD(lParam));
            return 0;
        case WM_MEASUREITEM:
            // Menu items (wParam 0) are measured and drawn by the frame, in the interface font.
            if (MainFrame() != nullptr && wParam == 0) {
                MainFrame()->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return 0;
        case WM_DRAWITEM:
            if (MainFrame() != nullptr && wParam == 0) {
                MainFrame()->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return 0;
        case WM_COMMAND:
            RunBarCommand(window, wParam, lParam);
            return 0;
        case WM_TIMER:
            OnTimer(window, wParam);
            return 0;
        case WM_MOUSEMOVE:
            OnBarMouseMove(window);
            return 0;
        case WM_LBUTTONUP:
            OnBarLButtonUp(window);
            return 0;
        case WM_CLOSE:
            // Closing the bar ends the server the way its shut-down command does; letting the
            // window go alone would leave a server without a window to talk to.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
