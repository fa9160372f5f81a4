/*
 * Runs the candidate order dialog. A subclassed, owner-drawn button draws the characters of the
 * typed syllable in a grid, and mouse drags inside it reorder the owner's character vector. On
 * init, CZiOrder loads its own copy of the adjusted list. Each edit of the syllable field rebuilds
 * m_chars from that copy and drops any pending order. A successful drag marks the order pending,
 * and "Done" writes it back into the copy and marks the copy modified. OK saves the copy and may
 * hand it to the engine through the context callbacks, which RunCharOrderDialog builds over the
 * global engine.
 */
#include "ZiOrder_win.h"

#include <windowsx.h>

#include "ChnChars.h"
#include "DialogIds.h"
#include "DialogMessages_win.h"
#include "DictTop.h"
#include "MixedText.h"
#include "ServerState_win.h"

namespace {

constexpr int kTextSize = 16;
constexpr int kTextTopInset = 4;
// Each row's separator line lies this many pixels below the row's top.
constexpr int kRowLineOffset = 24;
constexpr COLORREF kGridPenColor = RGB(0, 0, 233);
constexpr COLORREF kHoverColor = RGB(233, 0, 0);
constexpr int kHoverFrameWidth = 2;

constexpr char kFinishOrderFirst[] = "Please finish the above character order first?";
constexpr char kAskCancelAll[] = "Do you want to cancel all changes?";
constexpr char kOrderNotSaved[] =
    "The character order could not be saved: another program may hold the file, or the disk "
    "is full or read-only.";

// Syllables are ASCII: anything else makes the text a non-syllable.
std::string AsciiText(const std::u16string& text) {
    std::string ascii;
    for (char16_t unit : text) {
        // Each non-ASCII unit becomes one '?', so a typed 中 still turns the text into a
        // non-syllable.
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return ascii;
}

}  // namespace

// ---- the grid ----

CZiListButton::~CZiListButton() {
    // Restores the button's own procedure and clears the back pointer, so messages arriving after
    // this object is gone never reach it. WM_NCDESTROY has already done this when the window died
    // first.
    if (Handle() != nullptr && IsWindow(Handle())) {
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    }
}

void CZiListButton::Subclass(HWND button) {
    Attach(button);
    // The back pointer is stored before the procedure is swapped, so the first message routed to
    // SubclassProc already finds this object.
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
}

LRESULT CALLBACK CZiListButton::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = reinterpret_cast<CZiListButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // With no back pointer, as after WM_NCDESTROY or the destructor, the message goes to the
    // default procedure.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        // Presses and releases are consumed and never reach the button's own procedure. Mouse
        // moves fall through to it.
        case WM_LBUTTONDOWN:
            self->OnLButtonDown(x, y);
            return 0;
        case WM_LBUTTONUP:
            self->OnLButtonUp(x, y);
            return 0;
        case WM_MOUSEMOVE:
            self->OnMouseMove(x, y, (wParam & MK_LBUTTON) != 0);
            break;
        // This is the window's last message, so the original procedure and the cleared pointer are
        // put back before it is forwarded.
        case WM_NCDESTROY: {
            const WNDPROC old = self->m_oldProc;
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->Detach();
            return CallWindowProcW(old, window, message, wParam, lParam);
        }
        default:
            break;
    }
    return CallWindowProcW(self->m_oldProc, window, message, wParam, lParam);
}

const CharGrid& CZiListButton::Grid() {
    // Computed once, on the first call after a handle exists, from the client size at that moment.
    // Later resizes are not seen.
    if (!m_hasGrid && Handle() != nullptr) {
        RECT client = {};
        GetClientRect(Handle(), &client);
        m_grid = ComputeCharGrid(client.right - client.left, client.bottom - client.top);
        m_hasGrid = true;
    }
    return m_grid;
}

void CZiListButton::DrawItem(const DRAWITEMSTRUCT& item) {
    // Only full redraws paint; focus and selection changes leave the grid as it is.
    if ((item.itemAction & ODA_DRAWENTIRE) == 0) {
        return;
    }
    const CharGrid& grid = Grid();
    HDC dc = item.hDC;
    RECT area = {grid.left, grid.top, grid.right, grid.bottom};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, kGridPenColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const TextPaintContext context = DialogPaintContext();
    const std::vector<GbkCode>& chars = m_owner.Chars();
    // Centres the 16-pixel text in a cell: a 30-pixel cell gives an inset of 7.
    const int inset = (grid.cellWidth - kTextSize) / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        const int row = static_cast<int>(i) / kGridColumns;
        const int column = static_cast<int>(i) % kGridColumns;
        // The two GBK bytes of the character and a terminator.
        const char text[3] = {static_cast<char>(LeadByte(chars[i])),
                              static_cast<char>(TrailByte(chars[i])), '\0'};
        MixedTextArgs args;
        args.x = grid.left + column * grid.cellWidth + inset;
        args.y = grid.top + row * kGridRowHeight + kTextTopInset;
        args.text = text;
        args.transparent = true;
        DrawMixedText(dc, context, args);
    }
    // Rounds up, so a partly filled last row still gets its line. Zero characters draw no lines.
    const int rows = (static_cast<int>(chars.size()) + kGridColumns - 1) / kGridColumns;
    for (int row = 0; row < rows; ++row) {
        const int y = grid.top + row * kGridRowHeight + kRowLineOffset;
        MoveToEx(dc, grid.left, y, nullptr);
        LineTo(dc, grid.right, y);
    }
    // The old pen goes back into the DC before the created one is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SetBkColor(dc, oldBack);
}

RECT CZiListButton::CellRect(int index, bool halfShift) {
    const CharGrid& grid = Grid();
    const int shift = halfShift ? grid.cellWidth / 2 : 0;
    // The column times the cell width, moved half a cell left when halfShift is set.
    const int left = grid.left + (index % kGridColumns) * grid.cellWidth - shift;
    const int top = grid.top + (index / kGridColumns) * kGridRowHeight;
    return RECT{left, top, left + grid.cellWidth, top + kGridRowHeight};
}

void CZiListButton::DrawFrame(const RECT& rect, COLORREF color, int width) {
    if (IsRectEmpty(&rect)) {
        return;
    }
    // Draws straight onto the window outside painting. The width is made of nested one-pixel rings
    // going inward. Redrawing in white is how a frame is removed.
    HDC dc = GetDC(Handle());
    HBRUSH brush = CreateSolidBrush(color);
    for (int i = 0; i < width; ++i) {
        RECT ring = {rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
        FrameRect(dc, &ring, brush);
    }
    DeleteObject(brush);
    ReleaseDC(Handle(), dc);
}

void CZiListButton::EraseFeedback() {
    HDC dc = GetDC(Handle());
    if (!IsRectEmpty(&m_dragRect)) {
        // DrawFocusRect inverts, so drawing the same rectangle a second time erases it.
        DrawFocusRect(dc, &m_dragRect);
    }
    ReleaseDC(Handle(), dc);
    DrawFrame(m_hoverRect, RGB(255, 255, 255), kHoverFrameWidth);
    SetRectEmpty(&m_dragRect);
    SetRectEmpty(&m_hoverRect);
    m_isDragging = false;
    if (GetCapture() == Handle()) {
        ReleaseCapture();
    }
}

void CZiListButton::OnLButtonDown(int x, int y) {
    // A press outside every cell starts nothing. A hit records the picked index and captures the
    // mouse, so the release arrives even outside the button.
    const int index = HitTestCharCell(Grid(), static_cast<int>(m_owner.Chars().size()), x, y, false);
    if (index < 0) {
        return;
    }
    m_picked = index;
    m_isDragging = true;
    SetCapture(Handle());
}

void CZiListButton::OnMouseMove(int x, int y, bool buttonDown) {
    const CharGrid& grid = Grid();
    if (buttonDown && m_isDragging) {
        const POINT point = {x, y};
        const RECT area = {grid.left, grid.top, grid.right, grid.bottom};
        // Leaving the grid area ends the drag through EraseFeedback. m_isDragging is then false,
        // so the later release does nothing.
        if (!PtInRect(&area, point)) {
            EraseFeedback();
            return;
        }
        HDC dc = GetDC(Handle());
        // Erases the previous cell-sized focus rectangle by inverting it again, then draws a new
        // one centred on the cursor.
        if (!IsRectEmpty(&m_dragRect)) {
            DrawFocusRect(dc, &m_dragRect);
        }
        m_dragRect = RECT{x - grid.cellWidth / 2, y - kGridRowHeight / 2,
                          x + grid.cellWidth / 2, y + kGridRowHeight / 2};
        DrawFocusRect(dc, &m_dragRect);
        ReleaseDC(Handle(), dc);
        return;
    }
    // Hover mode: the old frame is painted white, and a red frame goes on the cell now under the
    // cursor, if any.
    DrawFrame(m_hoverRect, RGB(255, 255, 255), kHoverFrameWidth);
    SetRectEmpty(&m_hoverRect);
    const int index = HitTestCharCell(grid, static_cast<int>(m_owner.Chars().size()), x, y, false);
    if (index >= 0) {
        m_hoverRect = CellRect(index, false);
        DrawFrame(m_hoverRect, kHoverColor, kHoverFrameWidth);
    }
}

void CZiListButton::OnLButtonUp(int x, int y) {
    if (!m_isDragging) {
        return;
    }
    // The drop is hit-tested with the last argument true, unlike the press. The order changes only
    // if the drop hits and MoveCharInGroup reports a move. Only then is the order marked pending
    // and the whole grid repainted.
    const int drop = HitTestCharCell(Grid(), static_cast<int>(m_owner.Chars().size()), x, y, true);
    const bool moved = drop >= 0 && MoveCharInGroup(m_owner.Chars(), m_picked, drop);
    EraseFeedback();
    if (moved) {
        m_owner.SetPending();
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

// ---- the dialog ----

CZiOrder::CZiOrder(HWND parent, CharOrderContext context)
    : CChnDlg(IDD_ZI_ORDER, parent), m_context(std::move(context)) {
    OnCommand(IDC_ORDER_PINYIN, EN_CHANGE, &CZiOrder::OnSyllableChange);
    OnCommand(IDC_ORDER_DONE, BN_CLICKED, &CZiOrder::OnDoneThisOrder);
    OnCommand(IDC_ORDER_CANCEL, BN_CLICKED, &CZiOrder::OnCancelThisOrder);
}

BOOL CZiOrder::OnInitDialog() {
    CChnDlg::OnInitDialog();
    // The grid is subclassed before loading, so it is wired even when loading fails. A failed load
    // ends the dialog with IDCANCEL without asking, since nothing is modified yet.
    m_grid.Subclass(Item(IDC_ORDER_GRID));
    if (!LoadAdjustedOrder(m_context.adjustedPath, m_context.fixedPath, m_list)) {
        OnCancel();
        return FALSE;
    }
    m_isModified = false;
    // Builds the empty starting state and hides the cancel button while the field is empty.
    OnSyllableChange();
    return TRUE;
}

void CZiOrder::OnSyllableChange() {
    const std::u16string typed = GetItemText(IDC_ORDER_PINYIN);
    m_syllable = SyllableFromInput(AsciiText(typed));
    m_chars.clear();
    // Any edit discards an unfinished drag: the characters are rebuilt from the list copy.
    m_isPending = false;
    CharGroup group;
    // The empty check comes first, then the syllable test, then the callback's presence before it
    // is called.
    if (!m_syllable.empty() && IsPinyinSyllable(m_syllable.c_str(), 0) && m_context.findGroup &&
        m_context.findGroup(m_syllable, group)) {
        m_chars = GroupChars(m_list, kPlainRecordWidth, group);
    }
    if (m_grid.Handle() != nullptr) {
        InvalidateRect(m_grid.Handle(), nullptr, TRUE);
    }
    // The cancel button shows only while something is typed.
    ShowItem(IDC_ORDER_CANCEL, !typed.empty());
}

void CZiOrder::OnDoneThisOrder() {
    CharGroup group;
    // The copy changes only when a drag is pending, the group is found and the write succeeds. The
    // field is cleared and pending dropped in every case.
    if (m_isPending && m_context.findGroup && m_context.findGroup(m_syllable, group) &&
        WriteGroupChars(m_list, group, m_chars)) {
        m_isModified = true;
    }
    SetItemText(IDC_ORDER_PINYIN, u"");
    m_isPending = false;
}

void CZiOrder::OnCancelThisOrder() {
    SetItemText(IDC_ORDER_PINYIN, u"");
}

void CZiOrder::OnOK() {
    // A pending drag blocks committing until it is finished with Done.
    if (m_isPending) {
        ShowDialogMessage(Handle(), kFinishOrderFirst, MB_OK);
        return;
    }
    if (m_isModified) {
        if (!SaveAdjustedOrder(m_context.adjustedPath, m_list)) {
            // Said first, or the question that follows would seem to answer the commit.
            ShowDialogMessage(Handle(), kOrderNotSaved, MB_OK);
            OnCancel();
            return;
        }
        // The engine receives the saved list only when the setting selects the adjusted order.
        if (g_imeSettings[ImeIndex::candidateOrderChoice] == kAdjustedOrder && m_context.useList) {
            m_context.useList(m_list);
        }
        m_isModified = false;
    }
    EndDialog(IDOK);
}

void CZiOrder::OnCancel() {
    // An unmodified dialog closes without asking, even with a drag pending.
    if (m_isModified && ShowDialogMessage(Handle(), kAskCancelAll, MB_YESNO) != IDYES) {
        return;
    }
    EndDialog(IDCANCEL);
}

bool CZiOrder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // For WM_DRAWITEM, wParam is the control's identifier. A TRUE result marks the message
    // handled.
    if (message == WM_DRAWITEM && wParam == IDC_ORDER_GRID) {
        m_grid.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return false;
}

INT_PTR RunCharOrderDialog(HWND parent) {
    if (!g_engine) {
        // Without an engine, no dialog is shown and -1 is returned.
        return -1;
    }
    CChnChars& engine = *g_engine;
    CharOrderContext context;
    context.adjustedPath = engine.m_adjustedOrderPath.GetString();
    context.fixedPath = engine.m_fixedOrderPath.GetString();
    // The lambdas hold the engine by reference. This is sound because DoModal returns before this
    // function does. A missing key block makes findGroup fail.
    context.findGroup = [&engine](const std::string& syllable, CharGroup& group) {
        const KeyBlockSpan span = PyKeyBlocks(engine.m_pyKeys.Data(), engine.m_pyKeys.Size());
        return span.data != nullptr &&
               FindSyllableGroup(span, engine.m_pyKeyBuckets.get(), syllable, group);
    };
    context.useList = [&engine](const DataFileBuffer& list) {
        engine.m_charList.Assign(list.Data(), list.Size());
        // The engine's list takes the plain record width and the list's own size.
        engine.m_charRecordWidth = kPlainRecordWidth;
        engine.m_charListSize = static_cast<int>(list.Size());
    };
    CZiOrder dialog(parent, std::move(context));
    return dialog.DoModal();
}
