/*
 * Draws and places the bar's tip pane and status pane, small top-level windows whose text is drawn
 * by DrawMixedText. The texts live in g_ctrlBar: ShowButtonTip and ShowStatusText set them and
 * size the pane from a measurement on a private memory context. They then move or show the pane,
 * and each pane's procedure paints that same text on WM_PAINT, so the measuring and painting use
 * the same layout constants. Status changes go through ChangePane, and a status text already on
 * show in the same script is skipped. The shared hatch brush is made on demand and freed with the
 * tip pane.
 */
#include "BarPanes_win.h"

#include <cwchar>
#include <string>

#include "BarCells.h"
#include "CodePage.h"
#include "CtrlBarState_win.h"
#include "PaneChanges_win.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "UiTranslate.h"
#include "UiUtilities_win.h"

// Null until the panes are made; ShowButtonTip and ShowStatusText return early while their pane is
// null.
HWND g_tipPane = nullptr;
HWND g_statusPane = nullptr;

namespace {

constexpr COLORREF kHatchColour = RGB(210, 212, 192);
constexpr COLORREF kTipTextColour = RGB(154, 0, 155);
constexpr COLORREF kStatusTextColour = RGB(0, 0, 255);
// These layout values are used both for measuring and for painting, so a pane's measured size fits
// the text it draws.
constexpr int kPaneTextX = 3;
constexpr int kPaneTextY = 2;
constexpr uint32_t kPaneTextFlags = 1;
constexpr int kPaneTextCell = 16;
constexpr int kPaneTextLine = 16;

// Made by CreatePaneHatchBrush on first call and deleted only by DestroyTipPane.
HBRUSH g_hatchBrush = nullptr;

// With the Chinese interface setting off, the status text is always drawn as GBK; otherwise the
// script is chosen automatically.
TextScript StatusScript() {
    return g_imeSettings[ImeIndex::ChnUI] == 0 ? TextScript::Gbk : TextScript::Automatic;
}

// A memory context compatible with the screen, made once and used for nothing else: a text
// measures there as on the pane (same device, and the same default font, as the painting
// starts from), without asking the window system for the pane's visible region at every key.
HDC PaneMeasuringDc() {
    // Made on first call and kept for the whole process.
    static HDC s_dc = CreateCompatibleDC(nullptr);
    return s_dc;
}

// An interface text is a translation, in the Japanese or Korean interface's own code page.
UiSize MeasurePaneText(const std::string& text, TextScript script, bool interfaceText) {
    const SIZE size =
        DrawMixedTextSimple(PaneMeasuringDc(), ServerTextContext(), text.c_str(), kPaneTextFlags,
                            kPaneTextCell, kPaneTextLine, script, interfaceText);
    return {size.cx, size.cy};
}

void PaintPaneText(HWND pane, const std::string& text, COLORREF colour, TextScript script,
                   bool stopAtEdge, bool interfaceText) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(pane, &paint);
    RECT client = {};
    GetClientRect(pane, &client);
    // The pane's former text colour is put back before EndPaint releases the context.
    const COLORREF oldColour = SetTextColor(dc, colour);
    MixedTextArgs args;
    args.x = kPaneTextX;
    args.y = kPaneTextY;
    args.text = text.c_str();
    args.flags = kPaneTextFlags;
    args.cell = kPaneTextCell;
    args.lineHeight = kPaneTextLine;
    args.transparent = true;
    args.script = script;
    // The text is clipped to the client area; only the status pane's text stops at the edge.
    args.clip = &client;
    args.stopAtEdge = stopAtEdge;
    args.interfaceText = interfaceText;
    DrawMixedText(dc, ServerTextContext(), args);
    SetTextColor(dc, oldColour);
    EndPaint(pane, &paint);
}

// Any window over the status pane, the server's own included, has it raised again.
bool PassesNoWindow(HWND) {
    return false;
}

}  // namespace

HBRUSH CreatePaneHatchBrush() {
    // Repeated calls return the same brush; after DestroyTipPane a later call makes a new one.
    if (g_hatchBrush == nullptr) {
        g_hatchBrush = CreateHatchBrush(HS_BDIAGONAL, kHatchColour);
    }
    return g_hatchBrush;
}

void DestroyTipPane() {
    if (g_tipPane != nullptr) {
        DestroyWindow(g_tipPane);
        g_tipPane = nullptr;
    }
    if (g_hatchBrush != nullptr) {
        DeleteObject(g_hatchBrush);
        g_hatchBrush = nullptr;
    }
}

void DestroyStatusPane() {
    if (g_statusPane != nullptr) {
        DestroyWindow(g_statusPane);
        g_statusPane = nullptr;
    }
}

void ShowButtonTip(UINT cell, POINT cursor) {
    // A cell without a tip shows nothing and leaves the former tip text in place.
    const char* tip = BarCellTip(cell);
    if (tip == nullptr || g_tipPane == nullptr) {
        return;
    }
    g_ctrlBar.tipText = tip;
    if (g_imeSettings[ImeIndex::ChnUI] != 0) {
        // With the Chinese interface setting on, the tip is the translation into the interface
        // language.
        g_ctrlBar.tipText = static_cast<const char*>(TranslateUiText(g_uiSettings.language, tip, 1));
    }
    const UiSize text = MeasurePaneText(g_ctrlBar.tipText, TextScript::Automatic, true);
    // Six pixels are added to each dimension, and the window gets kTipExtraWidth more width: a 40
    // by 14 text gives a 46 by 20 tip plus that width.
    g_ctrlBar.tipSize = {text.cx + 6, text.cy + 6};
    RECT bar = {};
    if (g_barWindow != nullptr) {
        GetWindowRect(g_barWindow, &bar);
    }
    RECT work = {};
    GetWorkArea(work, false);
    const UiPoint place = PlaceButtonTip({bar.left, bar.top, bar.right, bar.bottom},
                                         {work.left, work.top, work.right, work.bottom},
                                         cursor.x, g_ctrlBar.tipSize);
    // Topmost, and shown without activation, so the keyboard focus stays in the application.
    SetWindowPos(g_tipPane, HWND_TOPMOST, place.x, place.y, g_ctrlBar.tipSize.cx + kTipExtraWidth,
                 g_ctrlBar.tipSize.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Repaints the pane even when its size is unchanged and the text is new.
    InvalidateRect(g_tipPane, nullptr, TRUE);
}

void ShowStatusText(const char* text) {
    // The former text is copied first, to compare it with the new one below.
    const std::string shown = g_ctrlBar.statusText;
    // A null text counts as empty, and leading blanks are dropped, so a text of blanks only hides
    // the pane.
    g_ctrlBar.statusText = SkipLeadingBlanks(text != nullptr ? text : "");
    if (g_statusPane == nullptr) {
        return;
    }
    HWND pane = g_statusPane;
    const bool isVisible = IsPaneShown(pane);
    if (g_ctrlBar.statusText.empty() || g_imeSettings[ImeIndex::ShowTip] == 0) {
        if (isVisible) {
            ChangePane(pane, 0, nullptr, [pane] { ShowWindow(pane, SW_HIDE); });
        }
        return;
    }
    // The engine sets its tip at every key, mostly the one already on show.
    static TextScript s_shownScript = TextScript::Gbk;
    // The script check catches the interface setting changing while the same text is on show.
    if (isVisible && g_ctrlBar.statusText == shown && StatusScript() == s_shownScript) {
        return;
    }
    s_shownScript = StatusScript();
    g_ctrlBar.statusSize =
        StatusPaneSize(MeasurePaneText(g_ctrlBar.statusText, StatusScript(), false));
    const SIZE size = {g_ctrlBar.statusSize.cx, g_ctrlBar.statusSize.cy};
    ChangePane(pane, 1, &size, [pane, size] {
        // SWP_NOMOVE keeps the pane's position and changes only its size; when placing fails, the
        // pane is still repainted.
        if (!PlaceTopmostWindow(pane, 0, 0, size.cx, size.cy,
                                SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE, PassesNoWindow))
            InvalidateRect(pane, nullptr, TRUE);
    });
}

void ShowStatusTextW(const wchar_t* text) {
    AString gbk;
    if (text != nullptr) {
        // Converted into code page 936, the GBK that ShowStatusText expects; a null text stays
        // empty and hides the pane.
        WideToMultiByte(reinterpret_cast<const char16_t*>(text), static_cast<int>(wcslen(text)),
                        gbk, 936);
    }
    ShowStatusText(gbk);
}

void PaintThinFrame(HWND window) {
    RECT outer = {};
    GetWindowRect(window, &outer);
    HDC dc = GetWindowDC(window);
    if (dc == nullptr)
        return;
    // A window context's origin is the window's own top-left corner, so a rectangle from 0,0 of
    // the window's size covers the whole outer edge.
    const RECT frame = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    ReleaseDC(window, dc);
}

LRESULT CALLBACK TipPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPaneText(window, g_ctrlBar.tipText, kTipTextColour, TextScript::Automatic, false, true);
        return 0;
    }
    if (message == WM_NCPAINT) {
        PaintThinFrame(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK StatusPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // The status pane paints in the script current at paint time, the one StatusScript
            // gave the measurement.
            PaintPaneText(window, g_ctrlBar.statusText, kStatusTextColour, StatusScript(), true,
                          false);
            return 0;
        case WM_NCPAINT:
            PaintThinFrame(window);
            return 0;
        case WM_SETCURSOR:
            // The pane is disabled, so a click reaches it only as this notice.
            if (HIWORD(lParam) == WM_LBUTTONDOWN) {
                ShowWindow(window, SW_HIDE);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
