/*
 * Finds characters by their parts: CZiPartsButton draws the parts grid in an owner-drawn button
 * and, on a click on a part cell, calls InsertPart on the dialog, which puts the part into the
 * parts field. A change of the parts field runs OnPartsChanged, which splits the text and asks
 * m_sources.findZiByParts for the matches; ExplainCharAtCaret then takes one character of the
 * result field, asks m_sources.charInfo about it and fills and formats the info field.
 * m_isRefreshing is raised while the dialog itself changes the result field, so those changes
 * trigger no explanation. A right click anywhere in the dialog is turned into a posted Clear
 * command, either by the thread's message hook or by the grid or dialog themselves.
 */
#include "FindByPartsDlg_win.h"

#include <richedit.h>

#include <cstdio>
#include <string>
#include <utility>

#include "ChnChars.h"
#include "CodePage.h"
#include "DialogIds.h"
#include "EditKeys.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "WaitCursor_win.h"

namespace {

constexpr COLORREF kFieldBackground = RGB(245, 243, 255);
constexpr COLORREF kGridLine = RGB(0, 0, 233);
constexpr COLORREF kHoverFill = RGB(238, 222, 222);
constexpr COLORREF kPressedFill = RGB(248, 172, 182);
constexpr COLORREF kLabelFill = RGB(255, 81, 80);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kResultFontSize = 16;
constexpr int kPartFontSize = 10;
constexpr int kGridMargin = 3;
constexpr int kLeaveRepaintGrow = 5;
constexpr int kHoverRepaintGrow = 2;
constexpr int kGlyphCell = 16;
constexpr int kInterfaceLanguageOfFields = 1;

// The dialog whose right clicks the message hook takes; one is open at a time.
CPart2ZiDlg* g_rightClickDialog = nullptr;

// Converts the whole AString, by its byte length, from the GBK code page.
std::u16string Gbk(const AString& text) {
    return GbkToWideString(text.GetString(), text.GetByteLength(), kCodePageGbk);
}

}  // namespace

// The lambdas read g_engine when called, not when built: without an engine the search leaves out
// untouched and charInfo returns an empty CharInfoText.
PartsSources EnginePartsSources() {
    PartsSources sources;
    sources.findZiByParts = [](AString& out, const AStringArray& parts, int scope) {
        if (g_engine) {
            g_engine->FindZiByParts(out, parts, scope);
        }
    };
    sources.charInfo = [](const AString& character) {
        return g_engine ? g_engine->BuildCharInfoText(character) : CharInfoText{};
    };
    return sources;
}

// ---- the parts grid ----

const PartsGridGeometry& CZiPartsButton::Grid() {
    // The geometry is computed from the client size on first use and kept for later calls.
    if (!m_hasGrid) {
        RECT client = {};
        GetClientRect(Handle(), &client);
        m_grid = ComputePartsGrid(client.right, client.bottom);
        m_hasGrid = true;
    }
    return m_grid;
}

const PartsCell* CZiPartsButton::CellAt(const PartsHit& hit) const {
    // Null for a hit outside the cells.
    return hit.IsCell() ? &m_cells[static_cast<size_t>(hit.Index())] : nullptr;
}

RECT CZiPartsButton::HoverRect(const PartsHit& hit) {
    const PartsGridGeometry& grid = Grid();
    // The hit cell's corner plus the grid's cell size.
    return {hit.cellLeft, hit.cellTop, hit.cellLeft + grid.cellWidth, hit.cellTop + grid.cellHeight};
}

void CZiPartsButton::Repaint(const RECT& rect, int grow) {
    RECT area = rect;
    // Grown by a few pixels so the cell's border lines are repainted with it; FALSE leaves the
    // background unerased.
    InflateRect(&area, grow, grow);
    InvalidateRect(Handle(), &area, FALSE);
}

LRESULT CZiPartsButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Cast through short so positions left of or above the control stay negative.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
        // Answered here without the button's default handling.
        case WM_MOUSEMOVE:
            OnMouseMove(x, y);
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(x, y);
            return Default(message, wParam, lParam);
        case WM_LBUTTONUP: {
            // The button's own release handling runs before the part is inserted.
            const LRESULT result = Default(message, wParam, lParam);
            OnLButtonUp(x, y);
            return result;
        }
        case WM_RBUTTONDOWN:
            // A right click clears the parts instead of choosing one.
            m_owner.PostClear();
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

// Leaving to a label, an empty cell or outside the grid repaints the old hover cell, clears the
// hover and blanks the part name. Staying on the same cell does nothing. Moving to another part
// cell repaints the old and the new cell and shows the new cell's name.
void CZiPartsButton::OnMouseMove(int x, int y) {
    const PartsHit hit = HitTestPartsGrid(Grid(), x, y);
    const PartsCell* cell = CellAt(hit);
    if (cell == nullptr || cell->kind != PartsCellKind::Part) {
        if (m_hover.IsCell()) {
            Repaint(HoverRect(m_hover), kLeaveRepaintGrow);
        }
        m_hover = PartsHit();
        m_owner.ShowPartName(AString());
        return;
    }
    if (m_hover.IsCell() && m_hover.Index() == hit.Index()) {
        return;
    }
    if (m_hover.IsCell()) {
        Repaint(HoverRect(m_hover), kHoverRepaintGrow);
    }
    m_hover = hit;
    Repaint(HoverRect(m_hover), kHoverRepaintGrow);
    m_owner.ShowPartName(PartName(cell->text));
}

// Any cell, labels included, sets the pressed state; its look shows only where that cell is the
// hover cell.
void CZiPartsButton::OnLButtonDown(int x, int y) {
    const PartsHit hit = HitTestPartsGrid(Grid(), x, y);
    if (!hit.IsCell()) {
        return;
    }
    m_isPressed = true;
    Repaint(HoverRect(hit), kHoverRepaintGrow);
}

// The pressed state is cleared before the repaint, so the cell returns to the hover look; only a
// part cell is inserted.
void CZiPartsButton::OnLButtonUp(int x, int y) {
    m_isPressed = false;
    const PartsHit hit = HitTestPartsGrid(Grid(), x, y);
    const PartsCell* cell = CellAt(hit);
    if (cell == nullptr || cell->kind != PartsCellKind::Part) {
        return;
    }
    Repaint(HoverRect(hit), kHoverRepaintGrow);
    m_owner.InsertPart(cell->text);
}

// Only whole redraws are painted. Order: white background with margin, hover fill, cell texts,
// then the outline and inner lines last so no fill covers them. NULL_BRUSH makes Rectangle draw
// only the outline, and its +1 covers the right and bottom edges Rectangle leaves out. The old pen
// and brush are selected back before the pen is deleted.
void CZiPartsButton::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemAction != ODA_DRAWENTIRE) {
        return;
    }
    HDC dc = item.hDC;
    const PartsGridGeometry& grid = Grid();
    RECT whole = {grid.left, grid.top, grid.Right(), grid.Bottom()};
    InflateRect(&whole, kGridMargin, kGridMargin);
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &whole, white);
    DeleteObject(white);
    HPEN pen = CreatePen(PS_SOLID, 1, kGridLine);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (m_hover.IsCell()) {
        HBRUSH hover = CreateSolidBrush(m_isPressed ? kPressedFill : kHoverFill);
        const RECT rect = HoverRect(m_hover);
        FillRect(dc, &rect, hover);
        DeleteObject(hover);
    }
    DrawCells(dc);
    Rectangle(dc, grid.left, grid.top, grid.Right() + 1, grid.Bottom() + 1);
    // Interior lines only; the outer rectangle above draws the edges.
    for (int i = 1; i < kPartsGridSide; ++i) {
        MoveToEx(dc, grid.left, grid.top + i * grid.cellHeight, nullptr);
        LineTo(dc, grid.Right(), grid.top + i * grid.cellHeight);
        MoveToEx(dc, grid.left + i * grid.cellWidth, grid.top, nullptr);
        LineTo(dc, grid.left + i * grid.cellWidth, grid.Bottom());
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A cell's column is index % kPartsGridSide and its row index / kPartsGridSide; with a side of 5,
// index 7 is column 2, row 1.
void CZiPartsButton::DrawCells(HDC dc) {
    const PartsGridGeometry& grid = Grid();
    const TextPaintContext context = DialogPaintContext();
    SetBkMode(dc, TRANSPARENT);
    for (int index = 0; index < kPartsGridCells; ++index) {
        const PartsCell& cell = m_cells[static_cast<size_t>(index)];
        const int x = grid.left + (index % kPartsGridSide) * grid.cellWidth;
        const int y = grid.top + (index / kPartsGridSide) * grid.cellHeight;
        MixedTextArgs args;
        args.x = x + grid.textOffsetX;
        args.y = y + grid.textOffsetY;
        args.text = cell.text.c_str();
        args.transparent = true;
        args.script = TextScript::Gbk;
        args.cell = kGlyphCell;
        args.lineHeight = kGlyphCell;
        // Label cells get a filled background and white text, part cells black text, and any other
        // kind is not drawn.
        if (cell.kind == PartsCellKind::Label) {
            HBRUSH fill = CreateSolidBrush(kLabelFill);
            const RECT rect = {x, y, x + grid.cellWidth, y + grid.cellHeight};
            FillRect(dc, &rect, fill);
            DeleteObject(fill);
            SetTextColor(dc, kWhite);
        } else if (cell.kind == PartsCellKind::Part) {
            SetTextColor(dc, RGB(0, 0, 0));
            // Only the hovered cell, while pressed, is drawn shifted.
            if (m_isPressed && m_hover.IsCell() && m_hover.Index() == index) {
                args.x += 1;  // the pressed look
                args.y += 2;
            }
        } else {
            continue;
        }
        DrawMixedText(dc, context, args);
    }
}

// ---- the dialog ----

CPart2ZiDlg::CPart2ZiDlg(HWND parent, PartsSources sources)
    : CChnDlg(IDD_PART2ZI, parent), m_sources(std::move(sources)), m_grid(*this) {
    // m_grid was given this dialog so that it can call PostClear, ShowPartName and InsertPart.
    OnCommand(IDC_PARTS_TEXT, EN_CHANGE, &CPart2ZiDlg::OnPartsChanged);
    OnCommand(IDC_PARTS_RESULT, EN_CHANGE, &CPart2ZiDlg::ExplainCharAtCaret);
    OnCommand(IDC_PARTS_SCOPE, CBN_SELCHANGE, &CPart2ZiDlg::OnScopeChanged);
    OnCommand(IDC_PARTS_CLEAR, BN_CLICKED, &CPart2ZiDlg::OnClear);
    OnCommand(IDC_PARTS_COPY_ALL, BN_CLICKED, &CPart2ZiDlg::OnCopyAll);
}

// Each of the three rich edit fields gets the light background and is initialised; the scope combo
// is filled with translated texts and set from the saved scope.
BOOL CPart2ZiDlg::OnInitDialog() {
    CChnDlg::OnInitDialog();
    m_grid.Subclass(Item(IDC_PARTS_GRID));
    m_parts.Subclass(Item(IDC_PARTS_TEXT));
    m_result.Subclass(Item(IDC_PARTS_RESULT));
    m_info.Subclass(Item(IDC_PARTS_INFO));
    for (CZLTEditCtrl* field : {&m_parts, &m_result, &m_info}) {
        SendMessageW(field->Handle(), EM_SETBKGNDCOLOR, 0, kFieldBackground);
        field->Init(kInterfaceLanguageOfFields);
    }
    m_parts.SetText("", false, 0, 0, false);
    m_result.SetNotify(true);
    for (const char* text : kPartsScopeTexts) {
        AddComboString(IDC_PARTS_SCOPE, TranslateDialogTextGbk(text));
    }
    SetComboSel(IDC_PARTS_SCOPE, PartsScopeIndex(g_uiSettings.findZiByPartsZiScope));
    // A right click anywhere in the dialog clears the parts; it is taken from the message
    // queue before any control (the rich edits, the buttons) can act on it.
    g_rightClickDialog = this;
    // The hook is installed for this thread only.
    m_rightClickHook = SetWindowsHookExW(WH_GETMESSAGE, RightClickHook, nullptr, GetCurrentThreadId());
    return TRUE;
}

// The hook is removed before the base closes the dialog, and the global is cleared only when it
// still points to this dialog.
void CPart2ZiDlg::OnDestroy() {
    if (m_rightClickHook != nullptr) {
        UnhookWindowsHookEx(m_rightClickHook);
        m_rightClickHook = nullptr;
    }
    if (g_rightClickDialog == this) {
        g_rightClickDialog = nullptr;
    }
    CChnDlg::OnDestroy();
}

// Acts only on a right button press being removed from the queue for the dialog or any descendant:
// the message becomes WM_NULL, so its target ignores it, and a Clear is posted. The next hook is
// called in every case.
LRESULT CALLBACK CPart2ZiDlg::RightClickHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    CPart2ZiDlg* dialog = g_rightClickDialog;
    if (code == HC_ACTION && wParam == PM_REMOVE && dialog != nullptr &&
        message->message == WM_RBUTTONDOWN &&
        (message->hwnd == dialog->Handle() || IsChild(dialog->Handle(), message->hwnd))) {
        message->message = WM_NULL;
        dialog->PostClear();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Posted rather than called, so the clear runs after the current message, through the same
// BN_CLICKED binding as the Clear button.
void CPart2ZiDlg::PostClear() {
    PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDC_PARTS_CLEAR, BN_CLICKED), 0);
}

// Key and click notifications from the result field explain the character at the caret; those from
// the other fields are swallowed. A right click on the dialog itself also clears.
bool CPart2ZiDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_DRAWITEM:
            if (wParam != IDC_PARTS_GRID) {
                return false;
            }
            m_grid.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        case kEditKeyHandled:
        case kEditLButtonDown:
            if (wParam == IDC_PARTS_RESULT) {
                ExplainCharAtCaret();
            }
            return true;
        case WM_RBUTTONDOWN:
            PostClear();
            return true;
        default:
            return false;
    }
}

void CPart2ZiDlg::InsertPart(const std::string& part) {
    // Inserts the part's GBK text at the part font size.
    m_parts.SetText(part.c_str(), true, kPartFontSize, kCodePageGbk, false);
}

void CPart2ZiDlg::ShowPartName(const AString& name) {
    SetItemText(IDC_PARTS_NAME, Gbk(name));
}

void CPart2ZiDlg::OnClear() {
    m_parts.SetText("", false, 0, 0, false);
    m_info.SetText("", false, 0, 0, false);
}

// The search runs only when the parts text has at least kMinPartsBytes and splits; otherwise the
// result is emptied and the count blanked. m_isRefreshing stays raised while the result is
// replaced and its first character selected, so the result field's change binding does not explain
// mid-update; the explanation follows once. The count is the result's byte length halved: 12 bytes
// show "6", and none shows a single space. Focus returns to the parts field and the result
// selection goes back to the start.
void CPart2ZiDlg::OnPartsChanged() {
    WaitCursor wait;
    m_parts.GetTextA(m_partsText);
    AStringArray parts;
    AString found;
    if (m_partsText.GetByteLength() >= kMinPartsBytes && SplitPartsText(m_partsText, parts)) {
        m_isRefreshing = true;
        m_sources.findZiByParts(found, parts, PartsScopeIndex(g_uiSettings.findZiByPartsZiScope));
        m_result.SetText(found.GetString(), false, kResultFontSize, kCodePageGbk, true);
        SendMessageW(m_result.Handle(), EM_SETSEL, 0, 1);
        m_isRefreshing = false;
        ExplainCharAtCaret();
    } else {
        m_result.SetText("", false, 0, 0, true);
    }
    const int count = found.GetByteLength() / 2;
    char text[16] = " ";
    if (count > 0) {
        std::snprintf(text, sizeof text, "%d", count);
    }
    SetItemText(IDC_PARTS_COUNT, Gbk(AString(text)));
    SetFocus(m_parts.Handle());
    SendMessageW(m_result.Handle(), EM_SETSEL, 0, 0);
}

// An unchanged scope does nothing; a new one is saved in the settings first, because the search
// reads the scope from there.
void CPart2ZiDlg::OnScopeChanged() {
    const int scope = GetComboSel(IDC_PARTS_SCOPE);
    if (scope == g_uiSettings.findZiByPartsZiScope) {
        return;
    }
    g_uiSettings.findZiByPartsZiScope = scope;
    OnPartsChanged();
}

// Selects the whole result, then copies it; the text is left selected.
void CPart2ZiDlg::OnCopyAll() {
    SendMessageW(m_result.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(m_result.Handle(), WM_COPY, 0, 0);
}

// The length is counted in UTF-16 characters, and CharToExplain returns a negative index when
// there is nothing to explain. The chosen character is selected with the selection hidden, read as
// GBK into m_explained, and the user's selection is put back. The info field is filled from
// charInfo; the coloured runs are applied only when a single two-byte character was read.
void CPart2ZiDlg::ExplainCharAtCaret() {
    if (m_isRefreshing || m_sources.charInfo == nullptr) {
        return;
    }
    const int length = m_result.GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE, kCodePageUtf16);
    CHARRANGE selection = {};
    SendMessageW(m_result.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const int index = CharToExplain(selection.cpMin, selection.cpMax, length);
    if (index < 0) {
        return;
    }
    SendMessageW(m_result.Handle(), EM_HIDESELECTION, TRUE, 0);
    m_isRefreshing = true;  // the selection moves below: no explanation of that
    SendMessageW(m_result.Handle(), EM_SETSEL, index, index + 1);
    m_result.GetSelText(m_explained, kCodePageGbk, false);
    SendMessageW(m_result.Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    m_isRefreshing = false;
    SendMessageW(m_result.Handle(), EM_HIDESELECTION, FALSE, 0);
    const CharInfoText info = m_sources.charInfo(m_explained);
    m_info.SetText(info.text.GetString(), false, 0, kCodePageGbk, true);
    if (m_explained.GetByteLength() == 2) {
        FormatExplanation(info);
    }
    SendMessageW(m_info.Handle(), EM_SETSEL, 0, 0);
}

void CPart2ZiDlg::FormatExplanation(const CharInfoText& info) {
    // Falls back to Courier New when no preferred GBK face is set.
    const std::u16string face = ServerUiFonts().GetPreferredGbkFaceName().value_or(u"Courier New");
    for (const InfoRun& run : CharInfoRuns(info.definitionStart, info.codeLineStart)) {
        CHARFORMATW format = {};
        format.cbSize = sizeof format;
        format.dwMask = CFM_COLOR | CFM_SIZE | CFM_BOLD | CFM_CHARSET | CFM_FACE;
        format.crTextColor = run.color;
        format.yHeight = run.twips;
        format.dwEffects = run.bold ? CFE_BOLD : 0;
        format.bCharSet = GB2312_CHARSET;
        // Copied with truncation to LF_FACESIZE characters, terminator included.
        lstrcpynW(format.szFaceName, reinterpret_cast<const wchar_t*>(face.c_str()), LF_FACESIZE);
        // Each run is selected and then given its colour, size, weight and face.
        SendMessageW(m_info.Handle(), EM_SETSEL, run.start, run.end);
        SendMessageW(m_info.Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    }
}

// Runs the dialog modally on the engine's sources.
INT_PTR RunPart2ZiDialog(HWND parent) {
    CPart2ZiDlg dialog(parent, EnginePartsSources());
    return dialog.DoModal();
}
