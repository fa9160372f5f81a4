// The symbol pane: a palette of symbols laid out like the keyboard, made on first use, picked
// from with the mouse or, when allowed, with the key a symbol sits on. A symbol is emitted
// like committed text and fetched by the text service through an injected marker key.
#include "SymbolPane_win.h"

#include <cstdio>
#include <string>
#include <vector>

#include "CandidateMenu_win.h"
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
#include "SymbolInput.h"
#include "SymbolPaneKeys.h"
#include "SymbolPaneLayout.h"
#include "SymbolTable.h"
#include "UiTranslate.h"
#include "UiUtilities_win.h"
#include "VirtualKeys.h"
#include "resource.h"

namespace {

// The window class shared with the other input panes, whose window procedure tells this pane apart
// by the id stored in GWLP_USERDATA.
constexpr wchar_t kPaneClass[] = L"InputPane";
constexpr int kCreateX = 100;
constexpr int kCreateY = 100;
constexpr int kPageButtons = 4;
// Buttons 0 to 2 show pages 0 to 2; the fourth shows a page from 3 up.
constexpr int kFirstFourthPage = 3;
constexpr COLORREF kKeyLabelColour = RGB(80, 80, 0);
// The pane's mark stands in the free corner left of the third key row.
constexpr int kMarkX = 11;
constexpr int kMarkBelowSecondRow = 8;
// Each string gives one row's key labels by column, matching SymbolCellOfKey: row 0, column 0 is
// the grave key.
const char* const kKeyLabels[kSymbolRows] = {"`1234567890-=", "QWERTYUIOP[]\\", "ASDFGHJKL;'",
                                             "ZXCVBNM,./"};

// One pane's state. `placed` stays false until a real caret or a drag gives a position; `pressed`
// and `buttonDown` hold the press so that its action waits for a release over the same region.
struct SymbolPaneState {
    int cell = 0;
    bool placed = false;
    UiPoint position;
    int selectedButton = 0;
    bool buttonDown = false;
    bool pressedLook = false;    // the cursor is still on the region pressed
    bool dragging = false;
    POINT grab = {};             // the cursor's offset from the pane's corner while dragging
    bool menuDismissed = false;  // the click that closed a menu is not the pane's
    SymbolHitResult pressed;
};
SymbolPaneState g_symbol;

// A reference into the settings, so a page set here is the stored setting.
int& CurrentPage() {
    return g_imeSettings[ImeIndex::CurSymbolPage];
}

// A stored value outside 3 to the last page falls back to 3; a stored 1, for example, reads as 3.
int FourthButtonPage() {
    const int page = g_imeSettings[ImeIndex::FourthRdoBtnPageNumber];
    return page >= kFirstFourthPage && page < kSymbolPageCount ? page : kFirstFourthPage;
}

int PageOfButton(int button) {
    return button < kPageButtons - 1 ? button : FourthButtonPage();
}

// The cell size is fixed from the font height when the pane is made. The pane is disabled and
// non-activating, so a click never takes the focus from the application being typed into.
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
    // A stored page above 2 can only be shown through the fourth button, so it becomes that
    // button's page: stored 7 with the fourth button on 5 shows 5.
    if (page > 2) {
        page = FourthButtonPage();
        g_symbol.selectedButton = kPageButtons - 1;
    } else {
        g_symbol.selectedButton = page;
    }
    // Unplaced, so the first showing uses the corner rule of PlaceSymbolPane.
    g_symbol.placed = false;
    return true;
}

bool IsSymbolPaneVisible() {
    return g_paneState.symbol != nullptr && IsWindowVisible(g_paneState.symbol);
}

bool InputPending() {
    // Input counts as pending with typed keys or while segment mode is on.
    return g_engine != nullptr && (!g_engine->m_keys.IsEmpty() || g_engine->m_segmentMode != 0);
}

void SelectPageButton(int button) {
    g_symbol.selectedButton = button;
    CurrentPage() = PageOfButton(button);
    InvalidateRect(g_paneState.symbol, nullptr, TRUE);
}

RECT ToRect(const UiRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The key label goes in the top-left corner; the unshifted symbol and, for pages with a shifted
// layer, the shifted one sit side by side half a cell apart. A code of 0 leaves its half empty.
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
        // The two-byte code is written high byte first and terminated for DrawMixedText.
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

// The label is translated, then its size from DrawMixedTextSimple centres it in the button face.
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

// Runs the owner-drawn menu of the server's English texts at the cursor; the menu translates
// each into the interface language, read in that language's own code page, and draws it in
// the interface font, so the texts read right whatever the system's code page. The chosen id,
// 0 for none.
// A click beside the menu that dismissed it reaches the pane too, and must not count there;
// a choice is made inside the menu, so the pane's next click after it is a click of its own.
int RunMenu(const std::vector<std::string>& texts, const std::vector<UINT>& ids,
            const std::vector<UINT>& flags) {
    const int chosen = TrackCandidateMenu(nullptr, texts, &ids, &flags, true);
    // 0 means dismissed, and the click that dismissed the menu is swallowed by the pane's next
    // WM_LBUTTONDOWN.
    g_symbol.menuDismissed = chosen == 0;
    return chosen;
}

// The pages that "More..." offers; a choice goes to the fourth page button and is shown.
void PopMoreMenu() {
    std::vector<std::string> texts;
    std::vector<UINT> ids;
    for (int page : MoreMenuPages(FourthButtonPage())) {
        texts.push_back(SymbolPageName(page));
        // Ids are page + 1 so that 0 keeps meaning no choice; chosen - 1 gives the page back.
        ids.push_back(static_cast<UINT>(page + 1));
    }
    const int chosen = RunMenu(texts, ids, std::vector<UINT>(texts.size(), MF_STRING));
    if (chosen > 0) {
        g_imeSettings[ImeIndex::FourthRdoBtnPageNumber] = chosen - 1;
        SelectPageButton(kPageButtons - 1);
    }
}

// Three switches with check marks; a choice flips its setting.
void PopOptionsMenu() {
    const struct {
        const char* text;
        ImeIndex setting;
    } items[] = {
        {"Only Use Mouse to Input Symbol", ImeIndex::InputSymbolOnlyUseMouse},
        {"Input a Pair if Applicable", ImeIndex::InputSymbolPairwise},
        {"Close Window After Input", ImeIndex::CloseSymbolWndAfterInput},
    };
    std::vector<std::string> texts;
    std::vector<UINT> ids, flags;
    for (const auto& item : items) {
        texts.push_back(item.text);
        // Ids 1 to 3 follow the order of items, and each item is checked from its current setting.
        ids.push_back(static_cast<UINT>(ids.size() + 1));
        flags.push_back(g_imeSettings[item.setting] != 0 ? MF_CHECKED : MF_UNCHECKED);
    }
    const int chosen = RunMenu(texts, ids, flags);
    if (chosen >= 1 && chosen <= 3) {
        int& value = g_imeSettings[items[chosen - 1].setting];
        // The setting is flipped to 0 or 1, whatever nonzero value it held.
        value = value != 0 ? 0 : 1;
    }
}

// Dragging from empty space: the pane follows the cursor and keeps the place it is left at.
void StartDrag(HWND pane) {
    // The cursor's offset from the pane's corner is kept so that the pane does not jump to the
    // cursor; capture keeps moves arriving when the cursor outruns the pane.
    POINT cursor = {};
    GetCursorPos(&cursor);
    RECT window = {};
    GetWindowRect(pane, &window);
    g_symbol.dragging = true;
    g_symbol.grab = {cursor.x - window.left, cursor.y - window.top};
    SetCapture(pane);
}

void FollowDrag(HWND pane) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    g_symbol.position = {cursor.x - g_symbol.grab.x, cursor.y - g_symbol.grab.y};
    // A dragged pane counts as placed, so later showings start from where it was left.
    g_symbol.placed = true;
    SetWindowPos(pane, nullptr, g_symbol.position.x, g_symbol.position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EndDrag() {
    g_symbol.dragging = false;
    // Capture is released only when this pane still holds it.
    if (GetCapture() == g_paneState.symbol)
        ReleaseCapture();
}

// The Shift key as the user holds it now: the pane's thread never has the keyboard focus, so
// its own key state would not follow the keyboard.
bool ShiftHeld() {
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

void HideSymbolPane() {
    if (g_paneState.symbol != nullptr)
        ShowWindow(g_paneState.symbol, SW_HIDE);
}

// The argument is not used. The pane is made on first use; a failure returns 0 without showing
// anything.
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
    // SWP_NOMOVE only when the pane was placed already and the answer equals its stored place.
    if (g_symbol.placed && placed == g_symbol.position)
        flags |= SWP_NOMOVE;
    // With no caret the pane stays unplaced, so a later showing with a real caret still gets the
    // first placement.
    if (!(caret.x == 0 && caret.y == 0))
        g_symbol.placed = true;
    g_symbol.position = placed;
    return SetWindowPos(g_paneState.symbol, HWND_TOPMOST, placed.x, placed.y, 0, 0, flags);
}

void InputSymbolChar(uint16_t symbol) {
    if (g_engine == nullptr || g_engineHost == nullptr)
        return;
    // The pane is closed after input only when the symbol was emitted.
    if (!EmitPickedSymbol(*g_engine, *g_engineHost, symbol))
        return;
    if (g_imeSettings[ImeIndex::CloseSymbolWndAfterInput] != 0)
        HideSymbolPane();
}

// The facts are gathered from the live state and the decision is left to DecideSymbolPaneKey; in
// the test phase its action is None, so nothing happens and only `used` is returned.
int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) {
    SymbolPaneFacts pane;
    pane.visible = IsSymbolPaneVisible();
    pane.mouseOnly = g_imeSettings[ImeIndex::InputSymbolOnlyUseMouse] != 0;
    pane.inputPending = InputPending();
    pane.page = CurrentPage();
    const SymbolKeyAnswer answer = DecideSymbolPaneKey(vk, symbolKey, shifted, test, pane);
    switch (answer.action) {
        case SymbolKeyAction::None:
            break;
        case SymbolKeyAction::TogglePane:
            // The engine's input is reset before the pane opens or closes, in both directions.
            if (g_engine != nullptr)
                g_engine->ResetInput(0, 0, 0);
            if (pane.visible)
                HideSymbolPane();
            else
                ShowSymbolPane(1);
            break;
        case SymbolKeyAction::HidePane:
            HideSymbolPane();
            break;
        case SymbolKeyAction::InputSymbol:
            InputSymbolChar(answer.symbol);
            break;
    }
    return answer.used;
}

void PaintSymbolPane(HDC dc) {
    HWND pane = g_paneState.symbol;
    RECT client = {};
    GetClientRect(pane, &client);
    DrawFrameControl(dc, &client, DFC_BUTTON, DFCS_BUTTONPUSH);
    SetBkMode(dc, TRANSPARENT);
    const TextPaintContext context = ServerTextContext();
    // A region looks pressed only while the button is held and the cursor is still on the region
    // it was pressed on.
    const bool pressedLook = g_symbol.buttonDown && g_symbol.pressedLook;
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
    BitmapDrawArgs mark;
    mark.bitmapId = IDB_SYMBOL_MARK;
    mark.x = kMarkX;
    // The mark sits below the second row, in the empty corner left of the staggered third row.
    mark.y = 2 * g_symbol.cell + kMarkBelowSecondRow;
    mark.sizeMode = BitmapSizeMode::Natural;
    DrawBitmapFile(dc, mark);
    const UiRect more = SymbolMoreRect(g_symbol.cell);
    DrawTextButton(dc, context, more, "More...", pressed == SymbolHit::More);
    DrawArrow(dc, more.right - 10, more.bottom - 8, more.right - 4, more.bottom - 5, false);
    const UiRect options = SymbolOptionsRect(g_symbol.cell);
    RECT face = ToRect(options);
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pressed == SymbolHit::Options ? DFCS_PUSHED : 0));
    DrawArrow(dc, options.left + 3, options.top + 3, options.right - 3, options.bottom - 3, true);
    // Page buttons are drawn as check frames, the selected one checked.
    for (int button = 0; button < kPageButtons; ++button) {
        const UiRect rect = SymbolPageButtonRect(g_symbol.cell, button);
        const char* name = SymbolPageName(PageOfButton(button));
        const AString label = TranslateUiText(g_uiSettings.language, name, 0);
        DrawCheckFrame(dc, context, rect.left, rect.top, rect.Height(), label,
                       button == g_symbol.selectedButton);
    }
}

// Each message is hit-tested afresh. onPressed compares the kind and the rectangle, so a different
// cell of the same kind does not count. A drag takes every message until release, and a swallowed
// menu click does nothing else.
LRESULT SymbolPaneMouse(HWND pane, UINT mouse, POINT cursor) {
    const SymbolHitResult hit = SymbolPaneHitTest(g_symbol.cell, {cursor.x, cursor.y});
    const bool onPressed = g_symbol.buttonDown && hit.what == g_symbol.pressed.what &&
                           hit.rect == g_symbol.pressed.rect;
    if (g_symbol.dragging) {
        if (mouse == WM_MOUSEMOVE)
            FollowDrag(pane);
        else if (mouse == WM_LBUTTONUP)
            EndDrag();
    } else if (mouse == WM_LBUTTONDOWN && g_symbol.menuDismissed) {
        // The click that closed a menu: swallowed, and the flag is cleared so the next click
        // counts.
        g_symbol.menuDismissed = false;
    } else if (mouse == WM_LBUTTONDOWN) {
        // Page buttons act at once on press; every other region waits for the release.
        if (hit.what == SymbolHit::PageButton)
            SelectPageButton(hit.button);
        g_symbol.pressed = hit;
        g_symbol.buttonDown = hit.what != SymbolHit::Nothing;
        g_symbol.pressedLook = g_symbol.buttonDown;
        // A press on empty space starts a drag; buttonDown stays false, and the drag branch above
        // gets the release.
        if (hit.what == SymbolHit::Nothing)
            StartDrag(pane);
        InvalidateRect(pane, nullptr, FALSE);
    } else if (mouse == WM_MOUSEMOVE && g_symbol.buttonDown && onPressed != g_symbol.pressedLook) {
        g_symbol.pressedLook = onPressed;
        InvalidateRect(pane, nullptr, FALSE);
    } else if (mouse == WM_LBUTTONUP) {
        // Any release ends the press, but a region acts only when the release is on the region
        // pressed, as with a push button.
        g_symbol.buttonDown = false;
        InvalidateRect(pane, nullptr, FALSE);
        if (onPressed && hit.what == SymbolHit::Close) {
            HideSymbolPane();
        } else if (onPressed && hit.what == SymbolHit::Cell) {
            // Shift is read at release time to choose the shifted symbol.
            InputSymbolChar(SymbolAt(CurrentPage(), hit.cell.row, hit.cell.column, ShiftHeld()));
        } else if (onPressed && hit.what == SymbolHit::More) {
            PopMoreMenu();
        } else if (onPressed && hit.what == SymbolHit::Options) {
            PopOptionsMenu();
        }
    }
    const bool overRegion = hit.what != SymbolHit::Nothing;
    // The size-all cursor over empty space shows that it drags the pane.
    SetCursor(LoadCursorW(nullptr, overRegion ? IDC_ARROW : IDC_SIZEALL));
    return TRUE;
}

void ForgetSymbolPane() {
    // Every field returns to its default, the cell size and placement included; the window handle
    // in g_paneState is not touched here.
    g_symbol = SymbolPaneState{};
}
