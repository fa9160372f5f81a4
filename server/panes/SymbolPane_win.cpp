// The symbol pane: a palette of symbols laid out like the keyboard, made on first use, picked
// from with the mouse or, when allowed, with the key a symbol sits on. A symbol is emitted
// like committed text and fetched by the text service through an injected marker key.
#include "SymbolPane_win.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "ImeSettings.h"
#include "MixedText.h"
#include "PanePrimitives.h"
#include "PaneState_win.h"
#include "ServerEngineHost_win.h"
#include "ServerFonts_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "SymbolPaneLayout.h"
#include "SymbolTable.h"
#include "UiTranslate.h"
#include "UiUtilities_win.h"
#include "VirtualKeys.h"

namespace {

constexpr wchar_t kPaneClass[] = L"InputPane";
constexpr int kCreateX = 100;
constexpr int kCreateY = 100;
constexpr int kPageButtons = 4;
constexpr int kFirstFourthPage = 3;
constexpr COLORREF kKeyLabelColour = RGB(80, 80, 0);
const char* const kKeyLabels[kSymbolRows] = {"`1234567890-=", "QWERTYUIOP[]\\", "ASDFGHJKL;'",
                                             "ZXCVBNM,./"};

struct SymbolPaneState {
    int cell = 0;
    bool placed = false;
    UiPoint position;
    int selectedButton = 0;
    bool buttonDown = false;
    bool menuDismissed = false;  // the click that closed a menu is not the pane's
    SymbolHitResult pressed;
};
SymbolPaneState g_symbol;

int& CurrentPage() {
    return g_imeSettings[ImeIndex::CurSymbolPage];
}

int FourthButtonPage() {
    const int page = g_imeSettings[ImeIndex::FourthRdoBtnPageNumber];
    return page >= kFirstFourthPage && page < kSymbolPageCount ? page : kFirstFourthPage;
}

int PageOfButton(int button) {
    return button < kPageButtons - 1 ? button : FourthButtonPage();
}

bool CreateSymbolPane() {
    g_symbol.cell = SymbolCellSize(ServerUiFonts().GbkFontHeight());
    const UiSize size = SymbolPaneSize(g_symbol.cell);
    HWND pane = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPaneClass,
                                L"SymbolPane", WS_POPUP | WS_DISABLED, kCreateX, kCreateY, size.cx,
                                size.cy, g_barWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (pane == nullptr)
        return false;
    SetWindowLongPtrW(pane, GWLP_USERDATA, kSymbolPaneId);
    g_paneState.symbol = pane;
    int& page = CurrentPage();
    if (page < 0 || page >= kSymbolPageCount)
        page = 0;
    if (page > 2) {
        page = FourthButtonPage();
        g_symbol.selectedButton = kPageButtons - 1;
    } else {
        g_symbol.selectedButton = page;
    }
    g_symbol.placed = false;
    return true;
}

bool IsSymbolPaneVisible() {
    return g_paneState.symbol != nullptr && IsWindowVisible(g_paneState.symbol);
}

void HideSymbolPane() {
    if (g_paneState.symbol != nullptr)
        ShowWindow(g_paneState.symbol, SW_HIDE);
}

bool InputPending() {
    return g_engine != nullptr && (!g_engine->m_keys.IsEmpty() || g_engine->m_segmentMode != 0);
}

void InjectMarker(uint32_t scan) {
    if (g_engineHost != nullptr)
        g_engineHost->SendKeyInput(kMarkerVirtualKey, static_cast<int>(scan), kKeyInputExtended);
}

void SelectPageButton(int button) {
    g_symbol.selectedButton = button;
    CurrentPage() = PageOfButton(button);
    InvalidateRect(g_paneState.symbol, nullptr, TRUE);
}

RECT ToRect(const UiRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

void DrawCell(HDC dc, const TextPaintContext& context, int row, int column, bool pressed) {
    const RECT rect = ToRect(SymbolCellRect(g_symbol.cell, row, column));
    RECT face = rect;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    SetTextColor(dc, kKeyLabelColour);
    TextOutA(dc, rect.left + 2, rect.top + 1, &kKeyLabels[row][column], 1);
    const int page = CurrentPage();
    const uint16_t codes[2] = {SymbolAt(page, row, column, false),
                               HasShiftedPage(page) ? SymbolAt(page, row, column, true) : uint16_t{0}};
    SetTextColor(dc, RGB(0, 0, 0));
    for (int i = 0; i < 2; ++i) {
        if (codes[i] == 0)
            continue;
        const char text[3] = {static_cast<char>(codes[i] >> 8), static_cast<char>(codes[i] & 0xFF),
                              0};
        MixedTextArgs args;
        args.x = rect.left + 4 + i * g_symbol.cell / 2;
        args.y = rect.top + g_symbol.cell / 3;
        args.text = text;
        args.transparent = true;
        DrawMixedText(dc, context, args);
    }
}

void DrawTextButton(HDC dc, const TextPaintContext& context, const UiRect& where, const char* text,
                    bool pressed) {
    RECT rect = ToRect(where);
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    const AString label = TranslateUiText(g_uiSettings.language, text, 0);
    const SIZE size =
        DrawMixedTextSimple(dc, context, label, 0, 16, 16, TextScript::Automatic, true);
    MixedTextArgs args;
    args.x = (rect.left + rect.right - size.cx) / 2;
    args.y = (rect.top + rect.bottom - size.cy) / 2;
    args.text = label;
    args.transparent = true;
    args.interfaceText = true;
    DrawMixedText(dc, context, args);
}

// A menu item's text translated and set as UTF-16: read from the interface-language file in
// the language's own code page, so that kana and hangul reach the menu whatever the system's.
std::u16string MenuText(const char* text) {
    const int language = g_uiSettings.language.effectiveLanguage;
    return TranslateUiTextW(g_uiSettings.language, GbkToWideString(text, -1), 0,
                            UiLanguageCodePage(language, 1));
}

const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Runs the menu at the client point and destroys it; the chosen id, 0 for none. The click
// that dismissed it must not count as a click on the pane.
int RunMenu(HWND pane, HMENU menu, POINT at) {
    ClientToScreen(pane, &at);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, pane,
                                      nullptr);
    DestroyMenu(menu);
    g_symbol.menuDismissed = true;
    return chosen;
}

// The pages that "More..." offers; a choice goes to the fourth page button and is shown.
void PopMoreMenu(HWND pane, const UiRect& button) {
    HMENU menu = CreatePopupMenu();
    const std::vector<int> pages = MoreMenuPages(FourthButtonPage());
    for (int page : pages) {
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(page + 1),
                    AsWide(MenuText(SymbolPageName(page))));
    }
    const int chosen = RunMenu(pane, menu, {button.left, button.bottom});
    if (chosen > 0) {
        g_imeSettings[ImeIndex::FourthRdoBtnPageNumber] = chosen - 1;
        SelectPageButton(kPageButtons - 1);
    }
}

// Three switches with check marks; a choice flips its setting.
void PopOptionsMenu(HWND pane, const UiRect& button) {
    const struct {
        const char* text;
        ImeIndex setting;
    } items[] = {
        {"Only Use Mouse to Input Symbol", ImeIndex::InputSymbolOnlyUseMouse},
        {"Input a Pair if Applicable", ImeIndex::InputSymbolPairwise},
        {"Close Window After Input", ImeIndex::CloseSymbolWndAfterInput},
    };
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (const auto& item : items) {
        const UINT checked = g_imeSettings[item.setting] != 0 ? MF_CHECKED : MF_UNCHECKED;
        AppendMenuW(menu, MF_STRING | checked, id++, AsWide(MenuText(item.text)));
    }
    const int chosen = RunMenu(pane, menu, {button.right, button.top});
    if (chosen >= 1 && chosen <= 3) {
        int& value = g_imeSettings[items[chosen - 1].setting];
        value = value != 0 ? 0 : 1;
    }
}

}  // namespace

int ShowSymbolPane(int) {
    if (g_paneState.symbol == nullptr && !CreateSymbolPane())
        return 0;
    RECT area = {};
    GetWorkArea(area, false);
    const UiSize size = SymbolPaneSize(g_symbol.cell);
    const POINT caret = g_ctrlBar.lastCaret;
    const UiPoint placed =
        PlaceSymbolPane({caret.x, caret.y}, size, g_symbol.position, g_symbol.placed,
                        {area.left, area.top, area.right, area.bottom});
    UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE;
    if (g_symbol.placed && placed == g_symbol.position)
        flags |= SWP_NOMOVE;
    if (!(caret.x == 0 && caret.y == 0))
        g_symbol.placed = true;
    g_symbol.position = placed;
    return SetWindowPos(g_paneState.symbol, HWND_TOPMOST, placed.x, placed.y, 0, 0, flags);
}

void InputSymbolChar(uint16_t symbol) {
    if (symbol == 0 || g_engine == nullptr)
        return;
    char text[4] = {static_cast<char>(symbol >> 8), static_cast<char>(symbol & 0xFF)};
    int length = 2;
    const uint16_t partner =
        g_imeSettings[ImeIndex::InputSymbolPairwise] != 0 ? ClosingPartner(symbol) : 0;
    // The partner goes in the same emission: two fetches one after the other would race
    // with the text service, which reads the exchange file only when the marker arrives.
    if (partner != 0) {
        text[2] = static_cast<char>(partner >> 8);
        text[3] = static_cast<char>(partner & 0xFF);
        length = 4;
    }
    g_engine->EmitText(0, text, length, g_imeSettings[ImeIndex::FanTi]);
    InjectMarker(SCAN_FETCH_RESULT);
    if (g_imeSettings[ImeIndex::CloseSymbolWndAfterInput] != 0)
        HideSymbolPane();
}

int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) {
    if (symbolKey != 0) {
        if (vk != Vk::OemPeriod)
            return 0;
        if (test != 0)
            return 1;
        if (g_engine != nullptr)
            g_engine->ResetInput(0, 0, 0);
        if (IsSymbolPaneVisible())
            HideSymbolPane();
        else
            ShowSymbolPane(1);
        return 1;
    }
    if (!IsSymbolPaneVisible())
        return 0;
    const bool mouseOnly = g_imeSettings[ImeIndex::InputSymbolOnlyUseMouse] != 0;
    if (vk == VK_ESCAPE) {
        if (test != 0 || (mouseOnly && InputPending()))
            return 0;
        HideSymbolPane();
        return 1;
    }
    if (mouseOnly)
        return 0;
    const SymbolCell cell = SymbolCellOfKey(vk);
    const uint16_t symbol = SymbolAt(CurrentPage(), cell.row, cell.column, shifted != 0);
    if (symbol == 0)
        return 0;
    if (test == 0)
        InputSymbolChar(symbol);
    return 1;
}

void PaintSymbolPane(HDC dc) {
    HWND pane = g_paneState.symbol;
    RECT client = {};
    GetClientRect(pane, &client);
    DrawFrameControl(dc, &client, DFC_BUTTON, DFCS_BUTTONPUSH);
    SetBkMode(dc, TRANSPARENT);
    const TextPaintContext context = ServerTextContext();
    const bool pressedLook = g_symbol.buttonDown;
    for (int row = 0; row < kSymbolRows; ++row) {
        for (int column = 0; column < kSymbolRowLengths[row]; ++column) {
            const bool pressed = pressedLook && g_symbol.pressed.what == SymbolHit::Cell &&
                                 g_symbol.pressed.cell == SymbolCell{row, column};
            DrawCell(dc, context, row, column, pressed);
        }
    }
    const SymbolHit pressed = pressedLook ? g_symbol.pressed.what : SymbolHit::Nothing;
    DrawTextButton(dc, context, SymbolCloseRect(g_symbol.cell), "Close",
                   pressed == SymbolHit::Close);
    const UiRect more = SymbolMoreRect(g_symbol.cell);
    DrawTextButton(dc, context, more, "More...", pressed == SymbolHit::More);
    DrawArrow(dc, more.right - 10, more.bottom - 8, more.right - 4, more.bottom - 5, false);
    const UiRect options = SymbolOptionsRect(g_symbol.cell);
    RECT face = ToRect(options);
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pressed == SymbolHit::Options ? DFCS_PUSHED : 0));
    DrawArrow(dc, options.left + 3, options.top + 3, options.right - 3, options.bottom - 3, true);
    for (int button = 0; button < kPageButtons; ++button) {
        const UiRect rect = SymbolPageButtonRect(g_symbol.cell, button);
        const char* name = SymbolPageName(PageOfButton(button));
        const AString label = TranslateUiText(g_uiSettings.language, name, 0);
        DrawCheckFrame(dc, context, rect.left, rect.top, rect.Height(), label,
                       button == g_symbol.selectedButton);
    }
}

LRESULT SymbolPaneMouse(HWND pane, UINT mouse, POINT cursor) {
    const SymbolHitResult hit = SymbolPaneHitTest(g_symbol.cell, {cursor.x, cursor.y});
    if (mouse == WM_LBUTTONDOWN && g_symbol.menuDismissed) {
        g_symbol.menuDismissed = false;
    } else if (mouse == WM_LBUTTONDOWN) {
        if (hit.what == SymbolHit::PageButton)
            SelectPageButton(hit.button);
        g_symbol.pressed = hit;
        g_symbol.buttonDown = hit.what != SymbolHit::Nothing;
        InvalidateRect(pane, nullptr, FALSE);
    } else if (mouse == WM_LBUTTONUP) {
        const bool same = g_symbol.buttonDown && hit.what == g_symbol.pressed.what &&
                          hit.rect == g_symbol.pressed.rect;
        g_symbol.buttonDown = false;
        InvalidateRect(pane, nullptr, FALSE);
        if (same && hit.what == SymbolHit::Close) {
            HideSymbolPane();
        } else if (same && hit.what == SymbolHit::Cell) {
            const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            InputSymbolChar(SymbolAt(CurrentPage(), hit.cell.row, hit.cell.column, shift));
        } else if (same && hit.what == SymbolHit::More) {
            PopMoreMenu(pane, hit.rect);
        } else if (same && hit.what == SymbolHit::Options) {
            PopOptionsMenu(pane, hit.rect);
        }
    }
    const bool overRegion = hit.what != SymbolHit::Nothing;
    SetCursor(LoadCursorW(nullptr, overRegion ? IDC_ARROW : IDC_SIZEALL));
    return TRUE;
}

void ForgetSymbolPane() {
    g_symbol = SymbolPaneState{};
}
