// The input pane windows: made once at start-up, shown, hidden and moved as a group, and
// destroyed at exit with the GDI objects they paint with.
#include <algorithm>
#include <cstdio>

#include "CandidatePaneTexts.h"
#include "ChnChars.h"
#include "ColorPrefsFile.h"
#include "ImeSettings.h"
#include "PaneChanges_win.h"
#include "PaneGdiSet.h"
#include "PanePrimitives.h"
#include "PaneState_win.h"
#include "Panes_win.h"
#include "ServerEngineHost_win.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "SymbolPane_win.h"
#include "UiUtilities_win.h"

// This state is shared with the pane window procedure, which reads the help flag, painted line and
// text start from it.
PaneState g_paneState;

namespace {

// Passed to PlaceTopmostWindow as its test of which windows are panes. The symbol pane counts here
// although it is created elsewhere.
bool IsInputPane(HWND window) {
    const PaneState& state = g_paneState;
    if (window == state.keys || window == state.arrow || window == state.forecast ||
        window == state.symbol)
        return true;
    return std::find(std::begin(state.choices), std::end(state.choices), window) !=
           std::end(state.choices);
}

}  // namespace

namespace {

// What a move with `flags` does to the pane's visibility, as ChangePane takes it.
int ShowsBy(UINT flags) {
    // Hide wins when both flags are set. For example, SWP_SHOWWINDOW|SWP_NOSIZE gives 1, and flags
    // with neither show bit give -1, for a move that leaves visibility alone.
    if ((flags & SWP_HIDEWINDOW) != 0)
        return 0;
    return (flags & SWP_SHOWWINDOW) != 0 ? 1 : -1;
}

}  // namespace

void PlacePaneWindow(HWND pane, int x, int y, int width, int height, UINT flags) {
    const SIZE size = {width, height};
    // With SWP_NOSIZE no size is handed over. [=] copies pane, x, y, width, height and flags into
    // the lambda, so it holds nothing of this call's frame.
    ChangePane(pane, ShowsBy(flags), (flags & SWP_NOSIZE) != 0 ? nullptr : &size, [=] {
        // Other panes above it stand beside it.
        PlaceTopmostWindow(pane, x, y, width, height, flags, IsInputPane);
    });
}

void PlaceAndRepaintPane(HWND pane, int x, int y, int width, int height, UINT flags) {
    const SIZE size = {width, height};
    ChangePane(pane, ShowsBy(flags), (flags & SWP_NOSIZE) != 0 ? nullptr : &size, [=] {
        // Painted when the server next waits for messages, after the key's answer went back.
        if (!PlaceTopmostWindow(pane, x, y, width, height, flags, IsInputPane))
            InvalidateRect(pane, nullptr, FALSE);
    });
}

void HidePane(HWND pane) {
    // Visibility 0 with no size; ShowWindow is called only when the pane is actually visible.
    ChangePane(pane, 0, nullptr, [pane] {
        if (IsWindowVisible(pane))
            ShowWindow(pane, SW_HIDE);
    });
}

void ShowOrHidePane(HWND pane, int showCommand) {
    // Hiding a hidden pane, or showing a shown one without activating it, changes nothing on
    // screen, but the window system would still be asked (and would check its displays).
    if (showCommand == SW_HIDE)
        HidePane(pane);
    else
        ShowPane(pane, [pane, showCommand] {
            // Only the pair visible plus SW_SHOWNOACTIVATE is skipped; any other command, such as
            // one that activates, always reaches ShowWindow.
            if (!IsWindowVisible(pane) || showCommand != SW_SHOWNOACTIVATE)
                ShowWindow(pane, showCommand);
        });
}

namespace {

constexpr wchar_t kPaneClass[] = L"InputPane";
// The forecast pane has its own class name but the same procedure, which tells panes apart by the
// id in GWLP_USERDATA, not by class.
constexpr wchar_t kForecastPaneClass[] = L"InputPane4";
constexpr int kCreateX = 100;
constexpr int kCreateY = 10;
// Square starting sizes; the real sizes come when the panes are moved.
constexpr int kChoiceInitialSize = 16;
constexpr int kSmallInitialSize = 3;

constexpr COLORREF kToneColour = RGB(0, 0, 255);
constexpr COLORREF kCaretColour = RGB(255, 0, 0);
constexpr COLORREF kSeparatorColour = RGB(0, 185, 0);
constexpr COLORREF kPageBoxColour = RGB(128, 128, 128);

// The arrow beside the single bar and under the row block.
constexpr UiSize kBarArrowSize = {14, 49};
constexpr UiSize kRowArrowSize = {58, 14};
// Vertical gap between the bottom of the row block and the arrow under it.
constexpr int kRowArrowGap = 1;
// Added to each row pane's computed width.
constexpr int kRowPaneGap = 4;

// Tone marks 2, 3 and 4 as closed polygons in a 16-pixel box.
const POINT kTone2[] = {{3, 10}, {3, 13}, {12, 6}, {12, 3}, {3, 10}};
// Each polygon repeats its first point at the end, and N counts that point too.
const POINT kTone3[] = {{3, 3}, {3, 6}, {7, 12}, {13, 6}, {13, 3}, {7, 9}, {3, 3}};
const POINT kTone4[] = {{3, 3}, {3, 6}, {12, 13}, {12, 10}, {3, 3}};

bool RegisterPaneClass(HINSTANCE instance, const wchar_t* name) {
    // No background brush is set, so the default erase paints nothing and each pane draws its own
    // background.
    WNDCLASSW paneClass = {};
    paneClass.lpfnWndProc = InputPaneWndProc;
    paneClass.hInstance = instance;
    paneClass.lpszClassName = name;
    // A second start in the same process finds the class already there.
    return RegisterClassW(&paneClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreatePane(HINSTANCE instance, HWND parent, const wchar_t* className, const wchar_t* name,
                int id, int size) {
    // WS_EX_NOACTIVATE and the disabled style keep the pane from ever taking activation, and
    // WS_EX_TOOLWINDOW keeps it off the task bar. The id stored next is what the window procedure
    // reads back.
    HWND pane = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className,
                                name, WS_POPUP | WS_DISABLED, kCreateX, kCreateY, size, size,
                                parent, nullptr, instance, nullptr);
    if (pane != nullptr)
        SetWindowLongPtrW(pane, GWLP_USERDATA, id);
    return pane;
}

template <size_t N>
HRGN MakeToneRegion(const POINT (&points)[N]) {
    return CreatePolygonRgn(points, static_cast<int>(N), ALTERNATE);
}

void DestroyPane(HWND& pane) {
    if (pane != nullptr)
        DestroyWindow(pane);
    // The handle is cleared, so destroying twice does nothing the second time.
    pane = nullptr;
}

bool RowMode() {
    return g_imeSettings[ImeIndex::PromptParallelSel] != 0;
}

bool MultiRow() {
    return g_imeSettings[ImeIndex::PYSingleCharShowMultiRow] != 0;
}

int ExtraRows() {
    return g_engineHost != nullptr ? g_engineHost->PaneTexts().rowCount : 0;
}

bool HasSegments() {
    return g_engine != nullptr && g_engine->m_segmentMode != 0;
}

bool HasForecastOnDisplay() {
    return g_engine != nullptr && g_engine->m_forecastShown != 0 &&
           g_engine->m_forecastItems.GetSize() > 0;
}

}  // namespace

PaneGdiSet& InputPaneGdiSet() {
    // Built on the first call from the shared UI fonts and the user's colour file, and kept until
    // the program ends. DestroyInputPanes deletes its GDI objects but not the set itself.
    static PaneGdiSet set(ServerUiFonts(), g_folders.user + kColorPrefsFileName);
    return set;
}

TextPaintContext PaneTextContext() {
    TextPaintContext context = ServerTextContext();
    context.pane = &InputPaneGdiSet();
    return context;
}

// ServerUiFonts is called only for what that call does; its result is discarded.
void CreatePaneFonts(int forInterface) {
    if (forInterface)
        ServerUiFonts();
}

// Returns 0 at the first failure. Panes made before it stay in g_paneState, so DestroyInputPanes
// still releases them. The pane GDI objects are created before any class is registered.
int CreateInputPanes(HINSTANCE instance, HWND parent) {
    if (instance == nullptr)
        instance = GetModuleHandleW(nullptr);
    PaneState& state = g_paneState;
    InputPaneGdiSet().CreatePaneGdiObjects(
        static_cast<PaneStyle>(g_uiSettings.CandidateBarStyle), false);
    if (!RegisterPaneClass(instance, kPaneClass) ||
        !RegisterPaneClass(instance, kForecastPaneClass))
        return 0;
    state.keys = CreatePane(instance, parent, kPaneClass, L"Keys", kKeysPaneId, kChoiceInitialSize);
    if (state.keys == nullptr)
        return 0;
    state.arrow = CreatePane(instance, parent, kPaneClass, L"Arrow_Indicator", kArrowPaneId,
                             kSmallInitialSize);
    if (state.arrow == nullptr)
        return 0;
    for (int id = 0; id < kChoicePaneCount; ++id) {
        wchar_t name[16];
        // 16 wide characters hold "Choice" plus any id this loop can reach.
        swprintf(name, 16, L"Choice%d", id);
        // A choice pane's id equals its index, which the window procedure takes as a choice pane
        // when 0 <= id < kChoicePaneCount.
        state.choices[id] = CreatePane(instance, parent, kPaneClass, name, id, kChoiceInitialSize);
        if (state.choices[id] == nullptr)
            return 0;
    }
    state.forecast = CreatePane(instance, parent, kForecastPaneClass, L"ZiCi_Forecast",
                                kForecastPaneId, kSmallInitialSize);
    if (state.forecast == nullptr)
        return 0;
    // Brushes, pens and regions are made only once every window exists; an earlier return leaves
    // them null.
    state.keysShown = false;
    state.candidatesShown = false;
    state.toneBrush = CreateSolidBrush(kToneColour);
    state.caretBrush = CreateSolidBrush(kCaretColour);
    state.separatorBrush = CreateSolidBrush(kSeparatorColour);
    state.caretPen = CreatePen(PS_SOLID, 1, kCaretColour);
    state.pageBoxPen = CreatePen(PS_SOLID, 1, kPageBoxColour);
    // Slots 0, 1 and 2 hold tones 2, 3 and 4.
    state.toneRegions[0] = MakeToneRegion(kTone2);
    state.toneRegions[1] = MakeToneRegion(kTone3);
    state.toneRegions[2] = MakeToneRegion(kTone4);
    // From here the panes own the Unicode font and DestroyInputPanes deletes it, since UiFonts no
    // longer holds it.
    state.unicodeFont = ServerUiFonts().TakeUnicodeFont();
    return 1;
}

void DestroyInputPanes() {
    PaneState& state = g_paneState;
    InputPaneGdiSet().DeletePaneGdiObjects();
    DeleteGdiObject(state.toneBrush);
    DeleteGdiObject(state.caretBrush);
    DeleteGdiObject(state.separatorBrush);
    DeleteGdiObject(state.caretPen);
    DeleteGdiObject(state.pageBoxPen);
    for (HRGN& region : state.toneRegions)
        DeleteGdiObject(region);
    DestroyPane(state.keys);
    DestroyPane(state.arrow);
    DestroyPane(state.forecast);
    for (HWND& pane : state.choices)
        DestroyPane(pane);
    DestroyPane(state.symbol);
    ForgetSymbolPane();
    DeleteGdiObject(state.unicodeFont);
    ForgetLoadedBitmaps();
    // The reset comes after every handle is released and also clears the rows, flags and shown
    // states, so the next CreateInputPanes starts from defaults.
    state = PaneState{};
}

void ShowChoicePanes(int showCommand) {
    PaneState& state = g_paneState;
    const bool hide = showCommand == SW_HIDE;
    if (RowMode()) {
        // With rows 2, choices 0 and 1 take the command and the rest are hidden. Rows above
        // kChoicePaneCount are clamped.
        const int shown = hide ? 0 : std::min(state.rows, kChoicePaneCount);
        for (int id = 0; id < kChoicePaneCount; ++id)
            ShowOrHidePane(state.choices[id], id < shown ? showCommand : SW_HIDE);
    } else {
        ShowOrHidePane(state.choices[0], showCommand);
    }
    // The arrow needs extra rows, the multi-row setting and an unflipped layout; otherwise it is
    // hidden even when the panes are shown.
    const bool arrowFollows = !state.flipped && ExtraRows() > 0 && MultiRow();
    ShowOrHidePane(state.arrow, arrowFollows ? showCommand : SW_HIDE);
}

namespace {

int MoveRowPanes(int x, int y, int height, UINT flags) {
    PaneState& state = g_paneState;
    const int rows = state.rows;
    // Rows outside 1..kChoicePaneCount return 0 without moving anything.
    if (rows <= 0 || rows > kChoicePaneCount)
        return 0;
    // Height is split evenly and the remainder dropped: height 62 over 3 rows gives 20. A height
    // of 0 or less falls back to pane 0's current client height.
    int rowHeight = height / rows;
    if (height <= 0 && state.choices[0] != nullptr)
        rowHeight = PaneClientSize(state.choices[0]).cy;
    // SWP_NOMOVE is cleared because each row needs its own y, even when the caller asked not to
    // move.
    const UINT rowFlags = flags & ~SWP_NOMOVE;
    for (int row = 0; row < kChoicePaneCount; ++row) {
        HWND pane = state.choices[row];
        if (pane == nullptr)
            continue;
        if (row >= rows) {
            HidePane(pane);
            continue;
        }
        // Flipped panes grow upwards, the first row nearest the keys pane.
        const int rowY = state.flipped ? y + rowHeight * (rows - 1 - row) : y + rowHeight * row;
        const int width = RowPaneWidth(state.columns, row, rowHeight) + kRowPaneGap;
        PlaceAndRepaintPane(pane, x, rowY, width, rowHeight, rowFlags);
    }
    if (state.arrow != nullptr) {
        if (ExtraRows() > 0 && MultiRow() && !state.flipped) {
            PlacePaneWindow(state.arrow, x, y + height + kRowArrowGap, kRowArrowSize.cx,
                            kRowArrowSize.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            HidePane(state.arrow);
        }
    }
    return 1;
}

}  // namespace

// Bar mode places only choice 0 and returns 1 even when that pane is missing, whereas row mode can
// return 0.
int MoveChoicePanes(int x, int y, int width, int height, UINT flags) {
    PaneState& state = g_paneState;
    if (RowMode())
        return MoveRowPanes(x, y, height, flags);
    if (state.choices[0] == nullptr)
        return 1;
    PlaceAndRepaintPane(state.choices[0], x, y, width, height, flags);
    if (state.arrow != nullptr) {
        if (ExtraRows() > 0 && MultiRow()) {
            // Unlike row mode, the bar arrow sits to the right at x+width and ignores the flipped
            // state.
            PlacePaneWindow(state.arrow, x + width, y, kBarArrowSize.cx, kBarArrowSize.cy,
                            SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            HidePane(state.arrow);
        }
    }
    return 1;
}

void RepaintChoicePanes() {
    const int count = RowMode() ? kChoicePaneCount : 1;
    for (int id = 0; id < count; ++id) {
        HWND pane = g_paneState.choices[id];
        // -1 leaves visibility alone. UpdateWindow paints at once instead of waiting for the next
        // message wait.
        ChangePane(pane, -1, nullptr, [pane] {
            InvalidateRect(pane, nullptr, FALSE);
            UpdateWindow(pane);
        });
    }
}

// A nonzero `hide`, or the float pane setting being off, hides both keys and candidates. Otherwise
// the keys pane shows when there are keys or segment mode is on: empty keys with segments still
// show it.
void RepositionInputPanes(int hide) {
    PaneState& state = g_paneState;
    const bool floatPane = g_imeSettings[ImeIndex::useFloatPromptPane] != 0;
    const bool segments = HasSegments();
    const bool noKeys = g_engine == nullptr || g_engine->m_keys.IsEmpty();
    if (state.keys != nullptr) {
        state.keysShown = !(hide || !floatPane || (noKeys && !segments));
        ShowOrHidePane(state.keys, state.keysShown ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // Candidates follow the same rule, with the painted candidate line in place of the keys.
    state.candidatesShown = !(hide || !floatPane || (state.candidateLine.IsEmpty() && !segments));
    ShowChoicePanes(state.candidatesShown ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (state.forecast != nullptr) {
        // The forecast pane ignores the float pane setting: only `hide` and a displayed, non-empty
        // forecast decide it.
        const bool showForecast = !hide && HasForecastOnDisplay();
        ShowOrHidePane(state.forecast, showForecast ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}
