/*
 * Registers the window classes of the bar, the tip pane and the status pane, then creates those
 * windows into the globals g_barWindow, g_tipPane and g_statusPane. RegisterPaneClasses must
 * succeed before any of the Create calls. Showing and hiding the bar record CtrlBarUp in the
 * exchange file and may post the input-mode toggle to the bar itself. Painting copies each cell
 * from one strip bitmap kept in g_ctrlBar, which the window procedure also loads on create and
 * frees on destroy; the hit test maps a screen point to a cell flag.
 */
#include "ControlBar_win.h"

#include <iterator>
#include <string>

#include "BarCells.h"
#include "BarPanes_win.h"
#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "SymbolPane_win.h"
#include "resource.h"

// This state is shared with the window procedure: the strip bitmap, the timer id, the tray clicks
// and the dialog and menu flags.
CtrlBarState g_ctrlBar;

namespace {

constexpr wchar_t kTipPaneClass[] = L"ZLT_TIPPANE";
constexpr wchar_t kStatusPaneClass[] = L"ZLT_STATUS";
// The drag code keeps its state in the bar's window longs; the status pane one value.
constexpr int kBarWindowExtra = 32;
constexpr int kStatusWindowExtra = 4;

// kServerWindowClass is an array that includes its terminating null; end - 1 drops it so the
// wstring holds only the name's characters.
std::wstring BarClassName() {
    return std::wstring(std::begin(kServerWindowClass), std::end(kServerWindowClass) - 1);
}

// CS_DBLCLKS lets these windows receive double-click messages. RegisterClassExW fails, among other
// cases, when the name is already registered.
bool RegisterOne(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, int extraBytes,
                 HBRUSH background) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0;
}

bool IsWesternMode() {
    return g_imeSettings[ImeIndex::WesternMode] != 0;
}

// The command is posted, not sent, so the mode toggle runs from the message loop after the current
// show or hide has finished.
void PostBarCommand(int commandId) {
    PostMessageW(g_barWindow, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
}

BarModes CurrentBarModes() {
    BarModes modes;
    modes.western = IsWesternMode();
    modes.fullSize = g_imeSettings[ImeIndex::FullSize] != 0;
    modes.chinesePunctuation = g_imeSettings[ImeIndex::UseChnPunctMark] != 0;
    return modes;
}

}  // namespace

// The bar's class has no background brush because its cells are painted in full. When the bar
// fails, the hatch brush is never created. The && stops at the first failing pane, and both pane
// classes share the one brush.
bool RegisterPaneClasses(HINSTANCE instance) {
    if (!RegisterOne(instance, BarClassName().c_str(), ControlBarWndProc, kBarWindowExtra,
                     nullptr)) {
        return false;
    }
    HBRUSH hatch = CreatePaneHatchBrush();
    return RegisterOne(instance, kTipPaneClass, TipPaneWndProc, 0, hatch) &&
           RegisterOne(instance, kStatusPaneClass, StatusPaneWndProc, kStatusWindowExtra, hatch);
}

// WS_EX_NOACTIVATE keeps the program being typed into active when the bar is clicked. Without
// WS_VISIBLE the bar starts hidden, and on failure both the result and g_barWindow are null.
HWND CreateControlBar(HINSTANCE instance) {
    g_barWindow = CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME,
        BarClassName().c_str(), L"", WS_POPUP, g_uiSettings.barLeft, g_uiSettings.barTop,
        kBarWidth, kBarHeight, nullptr, nullptr, instance, nullptr);
    return g_barWindow;
}

// The tip pane starts with zero size and disabled, so it takes no input until it is sized and
// shown elsewhere.
void CreateTipPane() {
    g_tipPane = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipPaneClass, L"",
                                WS_POPUP | WS_BORDER | WS_DISABLED, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
}

// The status pane is placed later; OnMove puts it just under the bar.
void CreateStatusPane() {
    g_statusPane = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kStatusPaneClass, L"",
                                   WS_POPUP | WS_BORDER | WS_DISABLED, 0, 0, 0, 0, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
}

// `showing` is taken once, before anything changes; it is true only for an existing, hidden bar.
// The exchange write happens even when the bar was already shown or is missing.
bool ShowControlBar(BarModeSwitch modeSwitch) {
    const bool showing = g_barWindow != nullptr && !IsWindowVisible(g_barWindow);
    if (showing) {
        if (IsWesternMode() && modeSwitch == BarModeSwitch::WithMode) {
            PostBarCommand(ID_TOGGLE_INPUT_MODE);
        }
        InitImeDat(0);
    }
    // Written before the bar appears: whoever sees the bar finds the file saying so.
    WriteImeCtrlBarUp(1);
    if (showing) {
        ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    }
    return true;
}

// Pending input is reset before the bar hides. The tip and the symbol pane go with it, and
// CtrlBarUp 0 is written in every case.
bool HideControlBar(BarModeSwitch modeSwitch) {
    if (g_barWindow != nullptr && IsWindowVisible(g_barWindow)) {
        if (g_engine != nullptr) {
            g_engine->ResetInput(1, 0, 0);
        }
        if (!IsWesternMode() && modeSwitch == BarModeSwitch::WithMode) {
            PostBarCommand(ID_TOGGLE_INPUT_MODE);
        }
        ShowWindow(g_barWindow, SW_HIDE);
        if (g_tipPane != nullptr) {
            ShowWindow(g_tipPane, SW_HIDE);
        }
        HideSymbolPane();
    }
    WriteImeCtrlBarUp(0);
    return true;
}

void PaintBarButtons(HWND bar, HDC dc, UINT cellFlags) {
    if (bar == nullptr) {
        return;
    }
    // If the strip cannot be loaded, nothing is painted and the bar's context is never fetched.
    if (g_ctrlBar.stripBitmap == nullptr) {
        g_ctrlBar.stripBitmap =
            LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BAR_STRIP));
        if (g_ctrlBar.stripBitmap == nullptr) {
            return;
        }
    }
    HDC target = dc != nullptr ? dc : GetDC(bar);
    HDC strip = CreateCompatibleDC(target);
    HGDIOBJ oldBitmap = SelectObject(strip, g_ctrlBar.stripBitmap);
    // The pressed bit is split from the cell bits; passing Pressed alone therefore paints every
    // cell pressed.
    const bool pressed = (cellFlags & BarCellFlag::Pressed) != 0;
    const UINT cells = cellFlags & ~BarCellFlag::Pressed;
    const BarModes modes = CurrentBarModes();
    for (const BarCell& cell : kBarCells) {
        if (cells != 0 && (cells & cell.flag) == 0) {
            continue;
        }
        // Strip and bar share columns, as cell.left is both the source and the target x; only the
        // row changes for cells that show off.
        const int sourceY = BarCellShowsOffRow(cell.flag, modes) ? kBarOffRowY : 0;
        BitBlt(target, cell.left, 0, cell.width, kBarCellHeight, strip, cell.left, sourceY,
               SRCCOPY);
        if (pressed) {
            // The image shifted one pixel right and down over itself looks pushed in.
            BitBlt(target, cell.left + 1, 1, cell.width - 1, kBarCellHeight - 1, strip,
                   cell.left, sourceY, SRCCOPY);
        }
    }
    // The old bitmap is selected back before DeleteDC, so the strip bitmap stays owned by
    // g_ctrlBar for the next paint.
    SelectObject(strip, oldBitmap);
    DeleteDC(strip);
    // Only a context this call fetched itself is released.
    if (dc == nullptr) {
        ReleaseDC(bar, target);
    }
}

// The point is a copy, so converting it to client space leaves the caller's point as it was. The
// client-rect test bounds y, because BarCellAtX looks at x only.
UINT HitTestBarButton(HWND bar, POINT screenPoint) {
    RECT client = {};
    if (bar == nullptr || !ScreenToClient(bar, &screenPoint) || !GetClientRect(bar, &client) ||
        !PtInRect(&client, screenPoint)) {
        return 0;
    }
    return BarCellAtX(screenPoint.x);
}
