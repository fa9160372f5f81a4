// The one window procedure of the input panes. The panes are disabled so that they never take
// the focus from the application; a disabled window gets no mouse messages, so clicks arrive
// as WM_SETCURSOR with the mouse message in the high word of lParam, and the cursor position
// is read from the system.
#include <windowsx.h>

#include <vector>

#include "CandidatePaneTexts.h"
#include "ChnChars.h"
#include "CommandIds.h"
#include "ExchangeLink_win.h"
#include "ImeSettings.h"
#include "MsgBox_win.h"
#include "PaneGdiSet.h"
#include "PanePaint_win.h"
#include "PanePrimitives.h"
#include "PaneState_win.h"
#include "Panes_win.h"
#include "SymbolPane_win.h"
#include "ServerEngineHost_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "UiTranslate.h"
#include "resource.h"

namespace {

constexpr char kPagingHelp[] =
    "Use '<' or '>' key(do not hold down Shift key) to see other candidates.";
constexpr char kSelectHelp[] = "Use digit key to select candidates. Spacebar selects first candidate.";
constexpr char kSecondHelp[] =
    "You can check \"Digits 1 or 2 Both Select Second Candidate\" option in Input Options dialog";
constexpr char kEasierHelp[] = "for easier selection of second candidate.";

void InjectKey(int vk, uint32_t scan, uint32_t flags) {
    if (g_engineHost != nullptr)
        g_engineHost->SendKeyInput(vk, static_cast<int>(scan), flags);
    else
        SendKeyInput(vk, static_cast<int>(scan), flags);
}

AString Translated(const char* text) {
    return TranslateUiText(g_uiSettings.language, text, 0);
}

// Row mode takes no clicks: it tells once at a time how candidates are chosen.
void ShowRowModeHelp(HWND pane, POINT client) {
    PaneState& state = g_paneState;
    if (state.helpOpen)
        return;
    RECT rect = {};
    GetClientRect(pane, &rect);
    AString text;
    if (client.x > rect.right - rect.bottom) {
        text = Translated(kPagingHelp);
    } else {
        text = Translated(kSelectHelp);
        text += "\n";
        text += Translated(kSecondHelp);
        if (g_imeSettings[ImeIndex::ChnUI] == 0)
            text += "\n";
        text += Translated(kEasierHelp);
    }
    state.helpOpen = true;
    ChnMessageBox(text, kMsgBoxOk, 1);
    state.helpOpen = false;
}

void ClickSingleBar(HWND pane, POINT client) {
    const PaneState& state = g_paneState;
    if (state.paintedLine.cx <= 0)
        return;  // nothing painted yet to map the click onto
    const CandidatePaneTexts* texts = g_engineHost != nullptr ? &g_engineHost->PaneTexts() : nullptr;
    BarHit bar;
    bar.textStart = state.textStart;
    bar.paintedWidth = state.paintedLine.cx;
    bar.lineLength = state.candidateLine.GetByteLength();
    if (texts != nullptr) {
        for (int i = 0; i < texts->texts.GetSize(); ++i)
            bar.textLengths.push_back(texts->texts[i].GetByteLength());
    }
    RECT rect = {};
    GetClientRect(pane, &rect);
    const int pages = g_engine != nullptr ? g_engine->m_pageCount : 1;
    const int vk = CandidateClickKey(bar, client.x, client.y, rect.bottom, pages);
    if (vk == 0)
        return;
    InjectKey(vk, SCAN_CANDIDATE_CLICK, kKeyInputExtended);
    InjectKey(vk, SCAN_CANDIDATE_CLICK, kKeyInputExtended | kKeyInputKeyUp);
}

void ClickForecast(POINT client) {
    if (g_engine == nullptr || g_engine->m_forecastItems.GetSize() == 0)
        return;
    const int item = ForecastItemAtX(g_paneState.forecastRightEdges, client.x);
    g_engine->ChooseForecast(0, item < 0 ? 0 : item);
    InjectKey(kMarkerVirtualKey, SCAN_FETCH_FORECAST, kKeyInputExtended);
}

void OnLeftButtonUp(HWND pane, int id, POINT client) {
    if (id == kForecastPaneId) {
        ClickForecast(client);
    } else if (id >= 0 && id < kChoicePaneCount) {
        if (g_imeSettings[ImeIndex::PromptParallelSel] != 0)
            ShowRowModeHelp(pane, client);
        else if (id == 0)
            ClickSingleBar(pane, client);
    }
}

POINT CursorInClient(HWND pane) {
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(pane, &point);
    return point;
}

void PaintArrow(HDC dc) {
    BitmapDrawArgs args;
    args.bitmapId = g_imeSettings[ImeIndex::PromptParallelSel] != 0 ? IDB_ROW_ARROW : IDB_BAR_ARROW;
    args.sizeMode = BitmapSizeMode::Natural;
    DrawBitmapFile(dc, args);
}

void PaintPane(HDC dc, int id) {
    SetBkColor(dc, InputPaneGdiSet().Colors().keysBackground);
    if (id == kKeysPaneId)
        PaintKeysPane(dc);
    else if (id == kArrowPaneId)
        PaintArrow(dc);
    else if (id == kForecastPaneId)
        PaintForecastPane(dc);
    else if (id == kSymbolPaneId)
        PaintSymbolPane(dc);
    else
        PaintChoicePane(dc, id);
}

// The panes a key changes paint their whole client area, background first.
bool PaintsWholeClient(int id) {
    return id == kKeysPaneId || id == kForecastPaneId || (id >= 0 && id < kChoicePaneCount);
}

void OnPaint(HWND pane, int id) {
    if (!PaintsWholeClient(id)) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(pane, &paint);
        PaintPane(dc, id);
        EndPaint(pane, &paint);
        return;
    }
    // A pane that covers all of itself needs neither the erase nor the clip to the part asked
    // for: on a plain window context it asks the window system for less at every key. It is
    // validated first, so that a change made while it paints asks for another paint.
    ValidateRect(pane, nullptr);
    HDC dc = GetDC(pane);
    if (dc == nullptr)
        return;
    PaintPane(dc, id);
    ReleaseDC(pane, dc);
}

int PaneIdOf(HWND window) {
    return static_cast<int>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A pane without frame or scroll bars has no non-client area: nothing to paint there. The
// default handling would still tell the desktop that the frame was drawn, and some window
// systems answer that by laying out their whole task bar again, at every key.
bool HasNonClientArea(HWND window) {
    RECT outer = {};
    RECT client = {};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
}

}  // namespace

// The pane's id is looked up only by the messages that use it: moving a pane sends several
// that go straight to the default handling.
LRESULT CALLBACK InputPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint(window, PaneIdOf(window));
            return 0;
        case WM_NCPAINT:
            return HasNonClientArea(window) ? DefWindowProcW(window, message, wParam, lParam) : 0;
        case WM_SETCURSOR: {
            const int id = PaneIdOf(window);
            const UINT mouse = HIWORD(lParam);
            if (id == kSymbolPaneId && mouse != WM_RBUTTONDOWN)
                return SymbolPaneMouse(window, mouse, CursorInClient(window));
            if (mouse == WM_RBUTTONDOWN) {
                if (g_barWindow != nullptr)
                    PostMessageW(g_barWindow, WM_COMMAND, ID_CUSTOMBAR_MENU, 0);
                return 0;
            }
            if (mouse == WM_LBUTTONUP) {
                OnLeftButtonUp(window, id, CursorInClient(window));
                return 0;
            }
            if (mouse == WM_LBUTTONDOWN)
                return 0;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        case WM_MOUSEMOVE:
            if (PaneIdOf(window) == kSymbolPaneId)
                SymbolPaneMouse(window, message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            const int id = PaneIdOf(window);
            const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (id == kSymbolPaneId)
                SymbolPaneMouse(window, message, point);
            else if (message == WM_LBUTTONUP)
                OnLeftButtonUp(window, id, point);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
