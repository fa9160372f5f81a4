// Painting of the keys, candidate and forecast panes from the engine's current texts and the
// sizes the layout measured. Every paint reads the state afresh; a missing bitmap or font
// simply draws nothing.
#include "PanePaint_win.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CandidatePaneTexts.h"
#include "ChnChars.h"
#include "CodePage.h"
#include "ColorShading.h"
#include "ImeSettings.h"
#include "MixedText.h"
#include "PaneGdiSet.h"
#include "PanePrimitives.h"
#include "PaneState_win.h"
#include "SeparatorKeys.h"
#include "ServerEngineHost_win.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "resource.h"

namespace {

constexpr int kTextCell = 16;
constexpr int kMinKeysPaneHeight = 16;
// Gradient bands of the keys pane and of the candidate panes.
constexpr int kKeysBand = 2;
constexpr int kChoiceBand = 3;

constexpr int kKeysTextX = 2;
constexpr int kPrefixY = 3;
constexpr int kSplitGlyphWidth = 6;
constexpr int kSplitGlyphStep = 10;
constexpr int kSplitGlyphX = 5;
constexpr int kSplitGlyphY = 6;
constexpr int kPendingBarWidth = 2;
constexpr COLORREF kPendingColour = RGB(76, 76, 100);

constexpr int kMarkHeight = 12;
constexpr int kMarkWesternRow = 11;
constexpr int kMarkX = 2;
constexpr int kMarkBitmapWidth = 24;
constexpr int kHighlightMargin = 2;
constexpr int kColumnGap = 4;
constexpr int kPageLineNear = 1;
constexpr int kPageLineFar = 3;
constexpr int kMultiRowPages = 3;
constexpr int kRowGap = 5;

constexpr int kPageBoxWidth = 9;

constexpr int kForecastTextX = 14;
constexpr int kForecastLeftX = 1;
constexpr int kForecastLeftY = 2;
constexpr int kForecastRightRise = 17;
constexpr int kForecastItemGap = 3;
constexpr int kForecastLabelGap = 1;
constexpr COLORREF kFirstForecastColour = RGB(0, 0, 255);
constexpr COLORREF kForecastLabelColour = RGB(155, 50, 0);
// The labels before the second and third forecast items name the keys that choose them.
constexpr int kForecastLabelKeys[] = {0, 8, 7};

// The colours, fonts and brushes painted with: the live panes', or a preview's own set.
const PaneGdiSet* g_previewSet = nullptr;

const PaneGdiSet& PaintSet() {
    return g_previewSet != nullptr ? *g_previewSet : InputPaneGdiSet();
}

TextPaintContext PaintContext() {
    // The server's text context, pointed at whichever set is being painted.
    TextPaintContext context = PaneTextContext();
    context.pane = &PaintSet();
    return context;
}

const CandidatePaneTexts& PaneTexts() {
    // Without an engine host the painters read one static empty set of texts.
    static const CandidatePaneTexts kNone;
    return g_engineHost != nullptr ? g_engineHost->PaneTexts() : kNone;
}

void DrawBitmapPart(HDC dc, int id, int x, int y, const RECT& source) {
    BitmapDrawArgs args;
    args.bitmapId = id;
    args.x = x;
    args.y = y;
    args.sizeMode = BitmapSizeMode::Cropped;
    args.source = &source;
    DrawBitmapFile(dc, args);
}

void DrawWholeBitmap(HDC dc, int id, int x, int y) {
    BitmapDrawArgs args;
    args.bitmapId = id;
    args.x = x;
    args.y = y;
    args.sizeMode = BitmapSizeMode::Natural;
    DrawBitmapFile(dc, args);
}

void PaintBackground(HDC dc, const RECT& client, HBRUSH brush, ColorRef colour, int band) {
    const PaneGdiSet& set = PaintSet();
    const int gradient = g_uiSettings.BackgroundOfInputBars;
    // A setting of 0 or less, or a missing brush, paints flat; with no brush it paints no
    // background. A positive setting paints bands between the colour and its shade, and the value
    // 1 passes true to the band drawer. The frame is drawn in either case whenever a frame brush
    // exists.
    if (gradient <= 0 || brush == nullptr) {
        if (brush != nullptr)
            FillRect(dc, &client, brush);
    } else {
        const COLORREF colours[2] = {colour, ShadeColor(colour, set.GradientStep())};
        DrawGradientBands(dc, client.left, client.top, client.right, client.bottom, colours, band,
                          gradient == 1);
    }
    if (set.Objects().frameBrush != nullptr)
        FrameRect(dc, &client, set.Objects().frameBrush);
}

class SelectedFont {
  public:
    SelectedFont(HDC dc, HFONT font) : m_dc(dc) {
        // A null font selects nothing, so the destructor has nothing to put back.
        m_old = font != nullptr ? SelectObject(dc, font) : nullptr;
    }
    ~SelectedFont() {
        if (m_old != nullptr)
            SelectObject(m_dc, m_old);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_old;
};

void DrawToneMark(HDC dc, int tone, int x, int height) {
    const PaneState& state = g_paneState;
    if (state.toneBrush == nullptr)
        return;
    // Tone 1 and tone 5 are drawn as bars and tones 2 to 4 as stored regions. Any other value
    // draws nothing. Example for tone 1 at height 20: the bar spans x + 4 to x + 12 and y 4 to 6.
    if (tone == 1) {
        const int y = std::max(1, height / 2 - 6);
        const RECT bar = {x + 4, y, x + 2 + std::max(5, height / 2), y + 2};
        FillRect(dc, &bar, state.toneBrush);
    } else if (tone >= 2 && tone <= 4) {
        HRGN region = state.toneRegions[tone - 2];
        if (region == nullptr)
            return;
        // The shared region is moved into place, filled, then moved back, so it keeps its origin
        // for the next paint.
        OffsetRgn(region, x + 2, -2);
        FillRgn(dc, region, state.toneBrush);
        OffsetRgn(region, -(x + 2), 2);
    } else if (tone == 5) {
        const RECT bar = {x + 8, std::max(1, height / 2 - 3), x + 2 + std::max(10, height - 11),
                          std::max(4, height / 2)};
        FillRect(dc, &bar, state.toneBrush);
    }
}

void DrawSplitKeys(HDC dc, int x) {
    const AString& split = g_paneState.splitKeys;
    const char* keys = g_separatorKeys;
    for (int i = 0; i < split.GetByteLength(); ++i) {
        // A key's glyph is its index in the separator list, taken from a strip 6 pixels per glyph.
        // strchr finds the terminator for a NUL byte, hence the extra check. Skipped keys still
        // keep their 10-pixel slot.
        const char* found = keys != nullptr ? strchr(keys, split[i]) : nullptr;
        if (found == nullptr || split[i] == '\0')
            continue;
        const int glyph = static_cast<int>(found - keys);
        const RECT source = {glyph * kSplitGlyphWidth, 0, (glyph + 1) * kSplitGlyphWidth,
                             kMarkHeight};
        DrawBitmapPart(dc, IDB_SEPARATOR_KEYS, x + i * kSplitGlyphStep + kSplitGlyphX,
                       kSplitGlyphY, source);
    }
}

void DrawCaretMark(HDC dc, int c) {
    if (g_paneState.caretPen == nullptr || g_paneState.caretBrush == nullptr)
        return;
    const HGDIOBJ oldPen = SelectObject(dc, g_paneState.caretPen);
    const HGDIOBJ oldBrush = SelectObject(dc, g_paneState.caretBrush);
    // A small triangle pointing down, 6 wide and 3 high, hung from the top at x c.
    const POINT points[] = {{c, 1}, {c + 3, 4}, {c + 6, 1}};
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// The pending keys after a green bar, right of the typed keys.
void DrawPendingKeys(HDC dc, int x, int height) {
    AString pending;
    // Nothing is drawn when the engine reports no pending keys or an empty string.
    if (g_engine == nullptr || g_engine->GetPendingKeys(pending) <= 0 || pending.IsEmpty())
        return;
    const RECT bar = {x, 2, x + kPendingBarWidth, height - 2};
    if (g_paneState.separatorBrush != nullptr)
        FillRect(dc, &bar, g_paneState.separatorBrush);
    SetTextColor(dc, kPendingColour);
    const SIZE extent = GetTextExtent(dc, pending, pending.GetByteLength());
    // The text is centred vertically after the bar and a 2-pixel gap.
    TextOutA(dc, x + kPendingBarWidth + 2, (height - extent.cy + 1) / 2 + 1, pending,
             pending.GetByteLength());
}

int ColumnWidth(const ColumnLayout& layout, size_t column) {
    // A column the layout does not have counts as width 0.
    return column < layout.columns.size() ? layout.columns[column] : 0;
}

// Draws one row of cells from x in the layout's columns; returns where the row ends.
int DrawCellRow(HDC dc, const TextPaintContext& context, const std::vector<AString>& cells,
                int x, int y, const ColumnLayout& layout) {
    for (size_t column = 0; column < cells.size(); ++column) {
        MixedTextArgs args;
        args.x = x;
        args.y = y;
        args.text = cells[column];
        args.flags = kMixedTextPaneStyle;
        args.transparent = true;
        DrawMixedText(dc, context, args);
        // x advances by the column's width, not the drawn text's, so cells line up across rows.
        x += ColumnWidth(layout, column) + kColumnGap;
    }
    return x;
}

std::u16string ForecastText(const AString& item) {
    return GbkToWideString(item, item.GetByteLength(), kCodePageGbk);
}

// The items are GBK: drawn as UTF-16 in the forecast font, whatever the system's code page.
int DrawForecastItem(HDC dc, int x, const AString& item) {
    const std::u16string wide = ForecastText(item);
    TextOutW(dc, x, 3, reinterpret_cast<const wchar_t*>(wide.c_str()),
             static_cast<int>(wide.size()));
    // The width comes from the same conversion and measure as ForecastItemExtent, so painted edges
    // agree with the measured pane size.
    return ForecastItemExtent(dc, item).cx;
}

bool HasMorePages(bool multiRow) {
    // Without an engine there is one page. The multi-row bar shows three pages at once, so only
    // more than three count as more.
    const int pages = g_engine != nullptr ? g_engine->m_pageCount : 1;
    return pages > (multiRow ? kMultiRowPages : 1);
}

// Two boxes at the right end, one above the other, each with a chevron: up, then down.
void DrawPageArrows(HDC dc, const RECT& client) {
    if (g_paneState.pageBoxPen == nullptr)
        return;
    const HGDIOBJ oldPen = SelectObject(dc, g_paneState.pageBoxPen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    const int right = client.right - 3;
    const int left = right - kPageBoxWidth;
    const int middle = (client.top + client.bottom) / 2;
    // The upper box runs from 2 below the top to the middle, the lower box from the middle to 2
    // above the bottom. Both are 9 wide and end 3 pixels from the right edge.
    const RECT boxes[2] = {{left, client.top + 2, right, middle},
                           {left, middle, right, client.bottom - 2}};
    for (int i = 0; i < 2; ++i) {
        const RECT& box = boxes[i];
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        // In the upper box the middle point sits higher than both ends, so that chevron points up;
        // the lower one, mirrored, points down.
        const int rise = i == 0 ? -1 : 1;
        const POINT chevron[] = {{cx - 3, cy - 2 * rise}, {cx, cy + rise}, {cx + 4, cy - 3 * rise}};
        Polyline(dc, chevron, 3);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// Row `row` of the row mode: its cells in the columns every row shares, the first row's label
// after the first-candidate mark, the column the selection keys choose from highlighted.
void PaintRowPane(HDC dc, int row, const RECT& client) {
    const PaneState& state = g_paneState;
    const std::vector<AString> cells = RowModeCells(row);
    if (cells.empty())
        return;
    const ColumnLayout& layout = state.columns;
    const PaneGdiSet& set = PaintSet();
    const int current = RowModeCurrentColumn();
    // The cast turns a negative column into a huge index, so only a real column is highlighted.
    // The band reaches 2 pixels past the column's start and its end.
    if (set.Objects().highlightBrush != nullptr && static_cast<size_t>(current) < cells.size()) {
        const RECT band = {RowColumnX(layout, current) - kHighlightMargin, 1,
                           RowColumnX(layout, current + 1) - kColumnGap + kHighlightMargin,
                           client.bottom - 1};
        FillRect(dc, &band, set.Objects().highlightBrush);
    }
    if (row == 0)
        DrawFirstCandidateMark(dc, 0, client.bottom);
    const TextPaintContext context = PaintContext();
    const int y = (client.bottom - layout.cellHeight) / 2;
    for (size_t column = 0; column < cells.size(); ++column) {
        MixedTextArgs args;
        args.x = RowColumnX(layout, column) +
                 (row == 0 && column == 0 ? kFirstCandidateMarkWidth : 0);
        args.y = y;
        args.text = cells[column];
        args.flags = kMixedTextPaneStyle;
        args.transparent = true;
        DrawMixedText(dc, context, args);
    }
    const CandidatePaneTexts& texts = PaneTexts();
    // Only the lowest row pane, the last of at most ten, gets the two paging lines. They sit at
    // the top edge when the panes are flipped, at the bottom otherwise.
    const int lastRow = std::min(texts.texts.GetSize(), kChoicePaneCount) - 1;
    if (row == lastRow && HasMorePages(texts.multiRow != 0)) {
        const int width = RowColumnX(layout, kRowModeTextColumn);
        for (int offset : {kPageLineNear, kPageLineFar}) {
            const int lineY = state.flipped ? offset : client.bottom - offset - 1;
            MoveToEx(dc, 0, lineY, nullptr);
            LineTo(dc, width, lineY);
        }
    }
}

// The single bar; a preview shows the line alone, with its page arrows.
void PaintSingleBar(HDC dc, const RECT& client, bool preview) {
    PaneState& state = g_paneState;
    const PaneGdiSet& set = PaintSet();
    const CandidatePaneTexts& texts = PaneTexts();
    const TextPaintContext context = PaintContext();
    // A preview never uses the multi-row form.
    const bool multiRow = !preview && g_imeSettings[ImeIndex::PYSingleCharShowMultiRow] != 0 &&
                          texts.multiRow && texts.rowCount > 0;
    if (!multiRow) {
        // The text start and the painted extent are kept in the pane state; PaintPanePreview reads
        // them back after painting.
        state.textStart = DrawFirstCandidateMark(dc, 0, client.bottom);
        SetTextColor(dc, set.Colors().candidateText);
        MixedTextArgs args;
        args.x = state.textStart;
        args.y = (client.bottom - state.lineExtent.cy) / 2;
        args.text = state.candidateLine;
        args.flags = kMixedTextPaneStyle;
        args.transparent = true;
        const SIZE drawn = DrawMixedText(dc, context, args);
        state.paintedLine = {static_cast<int>(drawn.cx), static_cast<int>(drawn.cy)};
        if (preview || HasMorePages(false))
            DrawPageArrows(dc, client);
        return;
    }
    // Rows of single characters under each other, the current one highlighted.
    const int rowHeight = state.columns.cellHeight + kRowGap;
    SetTextColor(dc, set.Colors().candidateText);
    // Row 0 is the page on display, and rows 1 to rowCount come from the extra row texts. The row
    // at rowOffset is highlighted.
    for (int row = 0; row <= texts.rowCount; ++row) {
        const int top = 4 + row * rowHeight;
        if (row == texts.rowOffset && set.Objects().highlightBrush != nullptr) {
            const RECT band = {1, top, client.right - 1, top + rowHeight};
            FillRect(dc, &band, set.Objects().highlightBrush);
        }
        int x = kMarkX;
        if (row == 0)
            x = DrawFirstCandidateMark(dc, 0, rowHeight + 8);
        else
            x = kFirstCandidateMarkWidth + row * state.columns.cellHeight / 2;
        std::vector<AString> cells;
        const AStringArray& rowTexts = row == 0 ? texts.texts : texts.extraRowTexts[row - 1];
        for (int i = 0; i < rowTexts.GetSize(); ++i) {
            // Labels pair with texts by index; a text past the last label gets none.
            AString cell = i < texts.labels.GetSize() ? texts.labels[i] : AString();
            cell += rowTexts[i];
            cells.push_back(cell);
        }
        DrawCellRow(dc, context, cells, x, top + kRowGap / 2, state.columns);
    }
    // Two vertical lines at the right edge mark more than three pages.
    if (HasMorePages(true)) {
        for (int dx : {3, 5}) {
            MoveToEx(dc, client.right - dx, 3, nullptr);
            LineTo(dc, client.right - dx, client.bottom - 3);
        }
    }
}

}  // namespace

SIZE ForecastItemExtent(HDC dc, const AString& item) {
    const std::u16string wide = ForecastText(item);
    SIZE size = {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(wide.c_str()),
                          static_cast<int>(wide.size()), &size);
    return size;
}

int DrawFirstCandidateMark(HDC dc, int x, int height) {
    const bool chinese = g_imeSettings[ImeIndex::ChnUI] != 0;
    // The interface language picks which 12-pixel row of the mark bitmap is drawn. The mark is
    // centred on the given height, and the return is where text after it starts.
    const int top = chinese ? 0 : kMarkWesternRow;
    const RECT source = {0, top, kMarkBitmapWidth, top + kMarkHeight};
    DrawBitmapPart(dc, IDB_FIRST_MARK, x + kMarkX, (height - kMarkHeight) / 2, source);
    return x + kFirstCandidateMarkWidth;
}

namespace {

void PaintKeysIn(HDC dc, const RECT& client, bool segments) {
    PaneState& state = g_paneState;
    const PaneGdiSet& set = PaintSet();
    PaintBackground(dc, client, set.Objects().keysBrush, set.Colors().keysBackground, kKeysBand);
    SetBkMode(dc, TRANSPARENT);
    SelectedFont font(dc, set.Objects().keysFont);
    const int height = client.bottom;
    const KeysPaneSize& size = state.keysSize;
    // The text height undoes the 6-pixel margin the layout added, and y centres the text in the
    // measured height.
    const int textHeight = size.height - 6;
    const int y = (size.height - textHeight + 1) / 2 + 1;
    int x = kKeysTextX;
    if (segments) {
        AString prefix;
        g_engine->GetConvertedPrefix(prefix);
        MixedTextArgs args;
        args.x = kKeysTextX;
        args.y = kPrefixY;
        args.text = prefix;
        args.transparent = true;
        DrawMixedText(dc, ServerTextContext(), args);
        // In segment mode the converted prefix comes first, and the keys start after its width and
        // margin.
        x = size.prefixWidth + kKeysTextX;
    }
    SetTextColor(dc, set.Colors().keysText);
    // The visible length is held to the text's length, so a stale length cannot read past it.
    const int visible = std::min(state.visibleLength, state.keysText.GetByteLength());
    TextOutA(dc, x, y, state.keysText, visible);
    x += visible > 0 ? GetTextExtent(dc, state.keysText, visible).cx : 0;
    if (state.tone != 0) {
        DrawToneMark(dc, state.tone, x, height);
        x += ToneMarkWidth(textHeight);
    }
    DrawSplitKeys(dc, x);
    // The extra 5 matches the margin the layout adds after the separator glyphs.
    x += state.splitKeys.IsEmpty() ? 0 : state.splitKeys.GetByteLength() * kSplitGlyphStep + 5;
    // The insert-point mark uses the layout's caretX, not the running x.
    DrawCaretMark(dc, size.caretX);
    if (segments)
        DrawPendingKeys(dc, x + 2, height);
}

void PaintChoiceIn(HDC dc, int paneId, const RECT& client, bool preview) {
    const PaneGdiSet& set = PaintSet();
    SelectedFont font(dc, set.Objects().candidateFont);
    SetBkMode(dc, TRANSPARENT);
    PaintBackground(dc, client, set.Objects().candidateBrush, set.Colors().candidateBackground,
                    kChoiceBand);
    SetTextColor(dc, set.Colors().candidateText);
    // In row mode each pane paints its own row. Otherwise only pane 0, the single bar, draws more
    // than the background. A preview always paints the single bar.
    if (!preview && g_imeSettings[ImeIndex::PromptParallelSel] != 0)
        PaintRowPane(dc, paneId, client);
    else if (paneId == 0)
        PaintSingleBar(dc, client, preview);
}

}  // namespace

void PaintKeysPane(HDC dc) {
    RECT client = {};
    GetClientRect(g_paneState.keys, &client);
    PaintKeysIn(dc, client, g_engine != nullptr && g_engine->m_segmentMode != 0);
}

void PaintChoicePane(HDC dc, int paneId) {
    const PaneState& state = g_paneState;
    // An id out of range or a pane without a window paints nothing.
    if (paneId < 0 || paneId >= kChoicePaneCount || state.choices[paneId] == nullptr)
        return;
    RECT client = {};
    GetClientRect(state.choices[paneId], &client);
    PaintChoiceIn(dc, paneId, client, false);
}

void PaintForecastPane(HDC dc) {
    PaneState& state = g_paneState;
    // The forecast pane always paints with the live panes' set, even while a preview's set is
    // active.
    const PaneGdiSet& set = InputPaneGdiSet();
    RECT client = {};
    GetClientRect(state.forecast, &client);
    if (set.Objects().forecastBrush != nullptr)
        FillRect(dc, &client, set.Objects().forecastBrush);
    if (set.Objects().frameBrush != nullptr)
        FrameRect(dc, &client, set.Objects().frameBrush);
    DrawWholeBitmap(dc, IDB_FORECAST_LEFT, kForecastLeftX, kForecastLeftY);
    // The right edges are rebuilt on every paint and cleared before the engine check. With no
    // engine they stay empty, and ForecastItemAtX answers -1.
    state.forecastRightEdges.clear();
    if (g_engine == nullptr)
        return;
    SelectedFont font(dc, set.Objects().forecastFont);
    SetBkMode(dc, TRANSPARENT);
    const AStringArray& items = g_engine->m_forecastItems;
    int x = kForecastTextX;
    const int shown = std::min(items.GetSize(), kMaxForecastShown);
    for (int i = 0; i < shown; ++i) {
        if (i > 0) {
            x += kForecastItemGap;
            char label[8];
            // The labels read "F8" and "F7", before the second and third items.
            const int length = snprintf(label, sizeof label, "F%d", kForecastLabelKeys[i]);
            SetTextColor(dc, kForecastLabelColour);
            TextOutA(dc, x, 3, label, length);
            x += GetTextExtent(dc, label, length).cx + kForecastLabelGap;
        }
        SetTextColor(dc, i == 0 ? kFirstForecastColour : set.Colors().candidateText);
        x += DrawForecastItem(dc, x, items[i]);
        // Each item's right end is the boundary ForecastItemAtX tests clicks against.
        state.forecastRightEdges.push_back(x);
    }
    // The closing bitmap follows the last item, 17 pixels up from the bottom.
    DrawWholeBitmap(dc, IDB_FORECAST_RIGHT, x, client.bottom - kForecastRightRise);
}

namespace {

// While a preview paints, the painters read its set; the live panes' state comes back after.
class PreviewScope {
  public:
    // The whole pane state is copied before the preview set is switched in. The destructor writes
    // the copy back, so the sample values never reach the live panes.
    explicit PreviewScope(const PaneGdiSet& set) : m_saved(g_paneState) { g_previewSet = &set; }
    ~PreviewScope() {
        g_previewSet = nullptr;
        g_paneState = m_saved;
    }
    PreviewScope(const PreviewScope&) = delete;
    PreviewScope& operator=(const PreviewScope&) = delete;

  private:
    const PaneState m_saved;
};

UiSize Extent(SIZE size) {
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// The keys pane's size for typed keys without tone, separators or segments, the insert point
// at their end, as the layout measures it.
KeysPaneSize MeasureSampleKeys(HDC dc, const AString& keys) {
    SelectedFont font(dc, PaintSet().Objects().keysFont);
    const int length = keys.GetByteLength();
    KeysMeasure measure;
    // With no keys the width is 0 and the height is that of "A", as the layout expects.
    measure.text = length > 0 ? Extent(GetTextExtent(dc, keys, length))
                              : UiSize{0, Extent(GetTextExtent(dc, "A", 1)).cy};
    measure.caretExtent = length > 0 ? measure.text.cx : 0;
    measure.visibleLength = length;
    measure.keysLength = length;
    measure.caret = length;
    // Tone, separators and segments stay at their defaults, so only text and caret count.
    return SizeKeysPane(measure);
}

UiSize MeasureCandidates(HDC dc, const char* text) {
    SelectedFont font(dc, PaintSet().Objects().candidateFont);
    return Extent(DrawMixedTextSimple(dc, PaintContext(), text, kMixedTextPaneStyle, kTextCell,
                                      kTextCell, TextScript::Automatic));
}

}  // namespace

PanePreview PaintPanePreview(HDC dc, const PaneGdiSet& set, POINT origin,
                             const PanePreviewSample& sample) {
    PreviewScope scope(set);
    PaneState& state = g_paneState;
    PanePreview preview;
    state.keysText = sample.keys;
    state.visibleLength = state.keysText.GetByteLength();
    state.tone = 0;
    state.splitKeys = AString();
    state.keysSize = MeasureSampleKeys(dc, state.keysText);
    // The keys rectangle is at least 16 pixels high, whatever the measured height.
    const int keysHeight = std::max(kMinKeysPaneHeight, state.keysSize.height);
    preview.keys = {origin.x, origin.y, origin.x + state.keysSize.WindowWidth(),
                    origin.y + keysHeight};

    state.candidateLine = sample.candidateLine;
    state.lineExtent = MeasureCandidates(dc, sample.candidateLine);
    const UiSize bar = SingleBarSize(state.lineExtent);
    // The candidate bar starts right under the keys rectangle, at the same left.
    preview.candidates = {origin.x, preview.keys.bottom, origin.x + bar.cx,
                          preview.keys.bottom + bar.cy};

    POINT oldOrigin = {};
    // Each painter draws from (0, 0) of its own rectangle by moving the viewport origin; the first
    // call saves the old origin for the final restore.
    SetViewportOrgEx(dc, preview.keys.left, preview.keys.top, &oldOrigin);
    PaintKeysIn(dc, {0, 0, preview.keys.right - preview.keys.left, keysHeight}, false);
    SetViewportOrgEx(dc, preview.candidates.left, preview.candidates.top, nullptr);
    PaintChoiceIn(dc, 0, {0, 0, bar.cx, bar.cy}, true);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);

    // These values come from the preview paint and are read before the scope ends, since its
    // destructor restores the live state.
    const int textLeft = preview.candidates.left + state.textStart;
    preview.firstCandidateRight = textLeft + MeasureCandidates(dc, sample.firstCandidate).cx;
    preview.lineRight = textLeft + state.paintedLine.cx;
    return preview;
}
