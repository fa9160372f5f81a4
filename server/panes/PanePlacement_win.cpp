// Sizing and placing the keys, candidate and forecast panes for the engine's current texts:
// the window side measures in the pane fonts and moves; the numbers come from PaneLayout.
#include <algorithm>
#include <vector>

#include "CandidatePaneTexts.h"
#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ImeSettings.h"
#include "MixedText.h"
#include "PaneChanges_win.h"
#include "PaneGdiSet.h"
#include "PanePaint_win.h"
#include "PaneState_win.h"
#include "Panes_win.h"
#include "SeparatorKeys.h"
#include "ServerEngineHost_win.h"
#include "ServerState_win.h"
#include "ToneSuffix.h"
#include "UiUtilities_win.h"

namespace {

// Floor on the keys pane's height: the window is never sized shorter than this, and the candidate
// placement is given the same floor, so the two agree even when the measured text is shorter.
constexpr int kMinKeysPaneHeight = 16;
// Passed as both cell arguments to DrawMixedTextSimple wherever this file measures mixed text, so
// every measurement uses the same cell.
constexpr int kTextCell = 16;
// Measured only for its width, which becomes the label width given to ForecastPaneSize.
constexpr char kForecastLabelSample[] = "F8";

// A memory context compatible with the screen, made once: a pane's texts measure there as on
// the pane itself (same device, same pixels per inch), without asking the window system for
// the pane's visible region at every key.
HDC MeasuringDc() {
    // Made on the first call and handed back to every later call; if creation fails, every caller
    // gets nullptr and PaneDc then selects nothing.
    static HDC s_dc = CreateCompatibleDC(nullptr);
    return s_dc;
}

// The measuring context with a font selected for the life of the scope.
class PaneDc {
  public:
    // Selects the font only when both the font and the context exist, keeping the previous object
    // so the destructor can put it back.
    explicit PaneDc(HFONT font) : m_dc(MeasuringDc()) {
        m_oldFont = font != nullptr && m_dc != nullptr ? SelectObject(m_dc, font) : nullptr;
    }
    // Putting the previous font back matters because the context is shared: the next PaneDc would
    // otherwise start from whichever pane font was left selected.
    ~PaneDc() {
        if (m_oldFont != nullptr)
            SelectObject(m_dc, m_oldFont);
    }
    // Not copyable, so exactly one object restores the font.
    PaneDc(const PaneDc&) = delete;
    PaneDc& operator=(const PaneDc&) = delete;
    HDC Get() const { return m_dc; }

  private:
    HDC m_dc;
    HGDIOBJ m_oldFont;
};

UiSize ToUi(SIZE size) {
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// Read fresh at each call, so a changed work area or setting takes effect at the next layout.
PlacementContext CurrentPlacement() {
    RECT area = {};
    GetWorkArea(area, false);
    PlacementContext context;
    context.workArea = {area.left, area.top, area.right, area.bottom};
    context.noCaret = g_paneState.noCaret;
    context.floatPane = g_imeSettings[ImeIndex::useFloatPromptPane] != 0;
    context.rowMode = g_imeSettings[ImeIndex::PromptParallelSel] != 0;
    context.multiRow = g_imeSettings[ImeIndex::PYSingleCharShowMultiRow] != 0;
    return context;
}

bool HasSegments() {
    return g_engine != nullptr && g_engine->m_segmentMode != 0;
}

// In segment mode the placed width adds the prefix and pending widths; for example a width of 40,
// a prefix of 20 and pending of 10 place as 70, and outside segment mode as 40.
int KeysPlacedWidth() {
    const KeysPaneSize& size = g_paneState.keysSize;
    return size.width + (HasSegments() ? size.prefixWidth + size.pendingWidth : 0);
}

// The window is moved only when its place changed; otherwise only its size is set.
UINT MoveFlags(UiPoint& last, POINT placed) {
    const UiPoint now = {static_cast<int>(placed.x), static_cast<int>(placed.y)};
    // Only a changed place is stored in `last`, so calling twice with the same point yields
    // SWP_NOMOVE the second time.
    if (now == last)
        return SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOMOVE;
    last = now;
    return SWP_NOACTIVATE | SWP_SHOWWINDOW;
}

// Without an engine host an empty static set is returned, so callers can read sizes and counts
// without checking for null.
const CandidatePaneTexts& PaneTexts() {
    static const CandidatePaneTexts kNone;
    return g_engineHost != nullptr ? g_engineHost->PaneTexts() : kNone;
}

// Measures the visible keys, the insert point, the tone and the split-off separator keys.
KeysMeasure MeasureKeys(HDC dc, CChnChars& engine, const AString& text, int noPlace) {
    PaneState& state = g_paneState;
    const int length = text.GetByteLength();
    KeysMeasure measure;
    measure.keysLength = length;
    // A single key is never taken as a tone; longer text is checked for a trailing tone digit.
    measure.tone = length > 1 ? EndsWithToneDigit(text, length) : 0;
    int remaining = length;
    AString split;
    measure.splitCount = SplitToneSuffix(text, length, g_separatorKeys, &remaining, &split);
    // Example: 5 bytes, one split key and 3 remaining gives 3 + 1 < 5 with no tone, so remaining
    // becomes 4.
    if (measure.tone == 0 && remaining + measure.splitCount < length)
        remaining = length - measure.splitCount;  // no tone mark: the digit stays visible
    // An insert point past the keys would measure bytes that are not there.
    if (engine.m_caret > length)
        engine.m_caret = static_cast<int16_t>(length);
    measure.visibleLength = remaining;
    measure.caret = engine.m_caret;
    // With nothing visible the width is 0 but the height of "A" is kept, so the pane still gets
    // one line's height.
    measure.text = remaining > 0 ? ToUi(GetTextExtent(dc, text, remaining))
                                 : UiSize{0, ToUi(GetTextExtent(dc, "A", 1)).cy};
    // Clamped to the visible bytes, so an insert point among split-off keys measures only what is
    // shown.
    const int caretBytes = std::min(remaining, static_cast<int>(engine.m_caret));
    measure.caretExtent = caretBytes > 0 ? ToUi(GetTextExtent(dc, text, caretBytes)).cx : 0;
    measure.place = noPlace == 0;
    measure.segments = engine.m_segmentMode != 0;
    // The prefix and pending widths are measured only when the pane is placed and the engine is in
    // segment mode; otherwise they keep their defaults.
    if (measure.place && measure.segments) {
        AString pending;
        AString prefix;
        engine.GetPendingKeys(pending);
        engine.GetConvertedPrefix(prefix);
        measure.pendingWidth = ToUi(GetTextExtent(dc, pending, pending.GetByteLength())).cx;
        measure.prefix = ToUi(DrawMixedTextSimple(dc, PaneTextContext(), prefix, 0, kTextCell,
                                                  kTextCell, TextScript::Automatic));
    }
    // The visible length, tone and split keys are written to the shared pane state here, as well
    // as being returned in the measure.
    state.visibleLength = remaining;
    state.tone = measure.tone;
    state.splitKeys = split;
    return measure;
}

// A column without a label gives the text alone.
AString CellText(const AStringArray& labels, int column, const AString& text) {
    AString cell = column < labels.GetSize() ? labels[column] : AString();
    cell += text;
    return cell;
}

// Rows of the row layouts: in row mode each candidate of the page with its label (and its
// fellows on the following pages of single characters); in the multi-row bar the page and
// the following pages of single characters.
std::vector<std::vector<AString>> RowCells(bool rowMode) {
    const CandidatePaneTexts& texts = PaneTexts();
    std::vector<std::vector<AString>> rows;
    if (rowMode) {
        // One row per candidate on the page, capped at kChoicePaneCount, which is the number of
        // row panes ChoicePanesExist requires in row mode.
        const int count = std::min(texts.texts.GetSize(), kChoicePaneCount);
        for (int i = 0; i < count; ++i)
            rows.push_back(RowModeCells(i));
        return rows;
    }
    rows.emplace_back();
    for (int i = 0; i < texts.texts.GetSize(); ++i)
        rows.back().push_back(CellText(texts.labels, i, texts.texts[i]));
    // The extra rows are clamped: for example a rowCount of 5 against a limit of 3 gives 3 extra
    // rows, and a negative count gives none.
    const int extra = std::clamp(texts.rowCount, 0, kCandidatePaneExtraRows);
    for (int row = 0; row < extra; ++row) {
        rows.emplace_back();
        const AStringArray& extraTexts = texts.extraRowTexts[row];
        for (int i = 0; i < extraTexts.GetSize(); ++i)
            rows.back().push_back(CellText(texts.labels, i, extraTexts[i]));
    }
    return rows;
}

// Builds a grid of cell sizes matching the shape of `rows`, each measured in the selected font
// with the pane style, and hands it to MeasureColumns.
ColumnLayout MeasureRowCells(HDC dc, const std::vector<std::vector<AString>>& rows) {
    const TextPaintContext context = PaneTextContext();
    CellSizes cells;
    for (const std::vector<AString>& row : rows) {
        cells.emplace_back();
        for (const AString& cell : row)
            cells.back().push_back(ToUi(DrawMixedTextSimple(
                dc, context, cell, kMixedTextPaneStyle, kTextCell, kTextCell,
                TextScript::Automatic)));
    }
    return MeasureColumns(cells);
}

// Row mode needs every row pane window; the single bar needs only the first.
bool ChoicePanesExist(bool rowMode) {
    const int needed = rowMode ? kChoicePaneCount : 1;
    for (int id = 0; id < needed; ++id) {
        if (g_paneState.choices[id] == nullptr)
            return false;
    }
    return true;
}

}  // namespace

namespace {

// The following pages of single characters, shown as further columns in row mode.
int PageColumns(const CandidatePaneTexts& texts) {
    // Zero unless the texts are multi-row, so RowModeCells then adds no page columns.
    return texts.multiRow ? std::clamp(texts.rowCount, 0, kCandidatePaneExtraRows) : 0;
}

}  // namespace

// A row outside the page gives no cells. Otherwise it gives the label, the text, then one cell per
// following page; a page too short for this row gets an empty cell, so all rows have the same
// number of columns.
std::vector<AString> RowModeCells(int row) {
    const CandidatePaneTexts& texts = PaneTexts();
    if (row < 0 || row >= texts.texts.GetSize())
        return {};
    std::vector<AString> cells = {row < texts.labels.GetSize() ? texts.labels[row] : AString(),
                                  texts.texts[row]};
    for (int page = 0; page < PageColumns(texts); ++page) {
        const AStringArray& later = texts.extraRowTexts[page];
        cells.push_back(row < later.GetSize() ? later[row] : AString());
    }
    return cells;
}

// The column is offset by rowOffset, clamped to the page columns; for example an offset of 2 with
// 3 page columns gives kRowModeTextColumn + 2, and an offset of 7 gives + 3.
int RowModeCurrentColumn() {
    const CandidatePaneTexts& texts = PaneTexts();
    return kRowModeTextColumn + std::clamp(texts.rowOffset, 0, PageColumns(texts));
}

// The first argument is ignored and 1 is always returned. A floating pane with a caret anchors at
// the control bar's last caret; otherwise the anchor is above the bar window, and without a bar
// window the bar rectangle stays all zeros.
int GetCaretAnchor(int, POINT* out) {
    POINT& point = *out;
    if (!g_paneState.noCaret && g_imeSettings[ImeIndex::useFloatPromptPane] != 0) {
        point = g_ctrlBar.lastCaret;
        return 1;
    }
    RECT bar = {};
    if (g_barWindow != nullptr)
        GetWindowRect(g_barWindow, &bar);
    RECT area = {};
    GetWorkArea(area, false);
    const UiPoint anchor =
        AnchorAboveBar({bar.left, bar.top}, g_paneState.keysSize.width, area.right);
    point = {anchor.x, anchor.y};
    return 1;
}

// `out` is both the anchor going in and the keys pane's position coming out; the flip chosen by
// PlaceKeys is kept in the shared state.
void PlaceKeysPane(POINT* out) {
    POINT& point = *out;
    PaneState& state = g_paneState;
    const PlacementContext context = CurrentPlacement();
    const bool wasFlipped = state.flipped;
    const KeysPlacement placed =
        PlaceKeys({point.x, point.y}, {state.keysSize.width, state.keysSize.height},
                  KeysPlacedWidth(), context);
    state.flipped = placed.flipped;
    point = {placed.position.x, placed.position.y};
    // The page lines of the last row pane sit at its top or bottom edge by the flip.
    if (context.rowMode && wasFlipped != state.flipped && state.rows > 0) {
        // The last row pane shown is rows − 1, capped at kChoicePaneCount − 1, so a count above
        // the pane count still indexes a real pane.
        HWND last = state.choices[std::min(state.rows, kChoicePaneCount) - 1];
        ChangePane(last, -1, nullptr, [last] { InvalidateRect(last, nullptr, FALSE); });
    }
}

void PlaceChoicePanes(POINT* out) {
    POINT& point = *out;
    PaneState& state = g_paneState;
    // Without a keys pane the point is left unchanged.
    if (state.keys == nullptr)
        return;
    KeysPaneFacts keys;
    keys.shown = state.keysShown;
    keys.flipped = state.flipped;
    keys.lastY = state.lastKeysPos.y;
    keys.height = std::max(kMinKeysPaneHeight, state.keysSize.height);
    const ChoicePlacement placed =
        PlaceChoices({point.x, point.y}, state.candidateSize, keys, CurrentPlacement());
    point = {placed.position.x, placed.position.y};
}

void PositionForecastPane(POINT* out) {
    POINT& point = *out;
    const UiPoint placed =
        PlaceForecast({point.x, point.y}, g_paneState.forecastSize, CurrentPlacement());
    point = {placed.x, placed.y};
}

// Measures the keys in the keys font, places the pane at the caret anchor (or leaves it where it
// was while the engine feeds its own key), then moves it and repaints it; a real move also
// repositions the other input panes.
void LayoutInputPane(int noPlace) {
    PaneState& state = g_paneState;
    if (state.keys == nullptr || g_engine == nullptr)
        return;
    CChnChars& engine = *g_engine;
    // Nothing to show, neither keys nor segments: the pane is hidden and marked not shown.
    if (engine.m_keys.IsEmpty() && engine.m_segmentMode == 0) {
        HidePane(state.keys);
        state.keysShown = false;
        return;
    }
    AString text = engine.m_keys;
    // In ShuangPin, '?' in the keys is shown as '_'.
    if (g_imeSettings[ImeIndex::ShuangPin])
        text.Replace('?', '_');
    const bool wasShown = state.keysShown;
    state.keysShown = true;
    {
        // The block scope releases the font from the measuring context before any window is moved.
        PaneDc dc(InputPaneGdiSet().Objects().keysFont);
        state.keysSize = SizeKeysPane(MeasureKeys(dc.Get(), engine, text, noPlace));
    }
    state.keysText = text;
    POINT placed = {};
    if (engine.m_enterAsIs != 0 && wasShown) {
        // The engine feeds a key of its own (the lone right Alt's Enter or Page Up): the pane
        // stays where the person saw it.
        placed = {state.lastKeysPos.x, state.lastKeysPos.y};
    } else {
        GetCaretAnchor(0, &placed);
        PlaceKeysPane(&placed);
    }
    const UiPoint before = state.lastKeysPos;
    const UINT flags = MoveFlags(state.lastKeysPos, placed);
    PlaceAndRepaintPane(state.keys, placed.x, placed.y, state.keysSize.WindowWidth(),
                        std::max(kMinKeysPaneHeight, state.keysSize.height), flags);
    // Only a changed position triggers RepositionInputPanes; a resize in place does not.
    if (!(before == state.lastKeysPos))
        RepositionInputPanes(0);
}

// Returns 0 when the needed panes are missing or there is nothing to show. A measure-only call on
// the single bar returns the bar width, without moving anything or marking the panes shown.
// Otherwise it returns MoveChoicePanes' result.
int LayoutCandidatePanes(const char* text, int flags, int, int, int) {
    PaneState& state = g_paneState;
    const PlacementContext context = CurrentPlacement();
    if (!ChoicePanesExist(context.rowMode))
        return 0;
    state.candidateLine = text != nullptr ? text : "";
    const bool measureOnly = (static_cast<uint32_t>(flags) & kMeasureOnlyMask) != 0;
    if (state.candidateLine.IsEmpty() && !HasSegments()) {
        ShowChoicePanes(SW_HIDE);
        state.candidatesShown = false;
        return 0;
    }
    const CandidatePaneTexts& texts = PaneTexts();
    const bool hasExtraRows = context.multiRow && texts.multiRow && texts.rowCount > 0;
    // A measure-only call leaves the shown flag as it was.
    if (!measureOnly)
        state.candidatesShown = true;
    UiSize size;
    {
        PaneDc dc(InputPaneGdiSet().Objects().candidateFont);
        // The row layout is used in row mode always, and for extra rows only when not measuring; a
        // measure-only call with extra rows falls through to the single-bar measure and returns
        // its width.
        if (context.rowMode || (hasExtraRows && !measureOnly)) {
            const std::vector<std::vector<AString>> rows = RowCells(context.rowMode);
            state.rows = static_cast<int>(rows.size());
            state.columns = MeasureRowCells(dc.Get(), rows);
            size = context.rowMode ? RowModeSize(state.columns)
                                   : MultiRowBarSize(state.columns, state.rows);
        } else {
            state.rows = 1;
            state.lineExtent = ToUi(DrawMixedTextSimple(dc.Get(), PaneTextContext(),
                                                        state.candidateLine, kMixedTextPaneStyle,
                                                        kTextCell, kTextCell,
                                                        TextScript::Automatic));
            // SingleBarSize gets the extent of the whole candidate line drawn in the pane style.
            size = SingleBarSize(state.lineExtent);
            if (measureOnly)
                return size.cx;
        }
    }
    // Row panes that stay are moved and repainted where they stand, the others hidden by the
    // move; only a row count the move refuses hides them all here.
    if (context.rowMode && (state.rows <= 0 || state.rows > kChoicePaneCount)) {
        for (HWND pane : state.choices)
            HidePane(pane);
        HidePane(state.arrow);
    }
    // The size is stored before placement, because PlaceChoicePanes and MoveChoicePanesTo both
    // read it from the state.
    state.candidateSize = size;
    POINT placed = {};
    GetCaretAnchor(0, &placed);
    PlaceChoicePanes(&placed);
    const UINT moveFlags = MoveFlags(state.lastChoicePos, placed);
    return MoveChoicePanes(placed.x, placed.y, size.cx, size.cy, moveFlags);
}

void LayoutForecastPane() {
    PaneState& state = g_paneState;
    // The pane is wanted only if the setting is on, the window and engine exist, the engine's
    // forecast is marked shown and its first item is not empty.
    const bool wanted = g_imeSettings[ImeIndex::useZiCiForecast] != 0 &&
                        state.forecast != nullptr && g_engine != nullptr &&
                        g_engine->m_forecastItems.GetSize() > 0 &&
                        !g_engine->m_forecastItems[0].IsEmpty() && g_engine->m_forecastShown != 0;
    if (!wanted) {
        if (state.forecast != nullptr)
            HidePane(state.forecast);
        return;
    }
    const AStringArray& items = g_engine->m_forecastItems;
    {
        PaneDc dc(InputPaneGdiSet().Objects().forecastFont);
        std::vector<UiSize> sizes;
        // At most kMaxForecastShown items are measured, however many the engine has.
        for (int i = 0; i < std::min(items.GetSize(), kMaxForecastShown); ++i)
            sizes.push_back(ToUi(ForecastItemExtent(dc.Get(), items[i])));
        const int labelWidth =
            ToUi(GetTextExtent(dc.Get(), kForecastLabelSample, sizeof kForecastLabelSample - 1)).cx;
        state.forecastSize = ForecastPaneSize(sizes, labelWidth);
    }
    POINT placed = {};
    GetCaretAnchor(0, &placed);
    PositionForecastPane(&placed);
    const UINT flags = MoveFlags(state.lastForecastPos, placed);
    PlaceAndRepaintPane(state.forecast, placed.x, placed.y, state.forecastSize.cx,
                        state.forecastSize.cy, flags);
}

// Always returns 1, whether the pane was laid out or hidden.
int ShowForecastPane(int show) {
    if (show != 0)
        LayoutForecastPane();
    else if (g_paneState.forecast != nullptr)
        HidePane(g_paneState.forecast);
    return 1;
}

// Resets the shared column layout to its default; the next row layout measures it again.
void ClearPaneColumnWidths() {
    g_paneState.columns = ColumnLayout{};
}

void SetPaneNoCaret(int noCaret) {
    g_paneState.noCaret = noCaret != 0;
}

bool IsKeysPaneShown() {
    return g_paneState.keysShown;
}

bool AreChoicePanesShown() {
    return g_paneState.candidatesShown;
}

bool IsForecastPaneVisible() {
    return IsPaneShown(g_paneState.forecast);
}

bool IsFirstChoicePaneVisible() {
    return IsPaneShown(g_paneState.choices[0]);
}

namespace {

// SWP_NOSIZE keeps each window's size, so the zero sizes passed with these flags are ignored.
constexpr UINT kCaretMoveFlags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;

// Returns true and stores the point only when it differs from `last`.
bool StoreIfMoved(UiPoint& last, POINT position) {
    const UiPoint now = {static_cast<int>(position.x), static_cast<int>(position.y)};
    if (now == last)
        return false;
    last = now;
    return true;
}

}  // namespace

// Returns false without touching the window when there is no keys pane or the position is
// unchanged.
bool MoveKeysPaneTo(POINT position) {
    PaneState& state = g_paneState;
    if (state.keys == nullptr || !StoreIfMoved(state.lastKeysPos, position))
        return false;
    PlacePaneWindow(state.keys, position.x, position.y, 0, 0, kCaretMoveFlags);
    return true;
}

// The stored candidate size is reused, so no text is measured again on a caret move.
bool MoveChoicePanesTo(POINT position) {
    PaneState& state = g_paneState;
    if (state.choices[0] == nullptr || !StoreIfMoved(state.lastChoicePos, position))
        return false;
    MoveChoicePanes(position.x, position.y, state.candidateSize.cx, state.candidateSize.cy,
                    kCaretMoveFlags);
    return true;
}
