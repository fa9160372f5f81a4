/*
 * Keeps the dialog list's GBK texts in m_items, in step with the control's own items, so drawing,
 * GetText and the hint pane all read the GBK text rather than the control's strings. Subclass
 * attaches the object to the control and hooks its window procedure, which passes mouse moves to
 * the hint logic; the owning dialog forwards WM_MEASUREITEM and WM_DRAWITEM to MeasureItem and
 * DrawItem. Every change to the items goes through ResetContent, AddString, SetItems or
 * DeleteString, each updating both the control and m_items so that item n is m_items[n].
 */
#include "ChnLBox_win.h"

#include <windowsx.h>

#include <string>

#include "CodePage.h"
#include "ChnDlg_win.h"
#include "MixedText.h"
#include "Panes_win.h"
#include "ServerState_win.h"

namespace {

// Width reported for every item by MeasureItem, whatever the item's text.
constexpr int kListItemWidth = 10240;
constexpr int kTextInset = 2;
// Glyph cell used both to draw an item and to measure it in OnMouseMove, so a measured width
// matches the drawn one.
constexpr int kTextCell = 16;

// The one item whose whole text the hint pane shows, across all lists.
int g_lastHintedItem = -1;

}  // namespace

// Undoes the subclassing if the control outlives this object; otherwise SubclassProc would go on
// reading a pointer to a destroyed object from GWLP_USERDATA.
CChnLBox::~CChnLBox() {
    if (Handle() != nullptr && IsWindow(Handle())) {
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    }
    m_items.RemoveAll();
}

// The user data is set before the procedure is swapped, so the first message SubclassProc receives
// already finds this object.
void CChnLBox::Subclass(HWND list) {
    Attach(list);
    SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    // The measuring message of a fixed-height list comes before the dialog can answer it.
    SendMessageW(list, LB_SETITEMHEIGHT, 0, kChnListItemHeight);
}

// Handles only mouse moves and the final WM_NCDESTROY; every message, those two included, then
// goes to the original procedure. The original is read before Detach so the last call still has
// it.
LRESULT CALLBACK CChnLBox::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
    auto* self = reinterpret_cast<CChnLBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages arriving before Subclass set the pointer, or after it was cleared, get default
    // handling.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const WNDPROC old = self->m_oldProc;
    if (message == WM_MOUSEMOVE) {
        self->OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->Detach();
    }
    return CallWindowProcW(old, window, message, wParam, lParam);
}

// Both are emptied together so indices stay paired.
void CChnLBox::ResetContent() {
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    m_items.RemoveAll();
}

// The returned index is the position in m_items (the last); the control's own LB_ADDSTRING result
// is not used.
int CChnLBox::AddString(const AString& gbkText) {
    m_items.Add(gbkText);
    const std::u16string wide = GbkToWideString(gbkText.GetString(), -1);
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    return m_items.GetSize() - 1;
}

void CChnLBox::SetItems(const AStringArray& gbkTexts) {
    HWND list = Handle();
    // Turning redraw back on shows a window, so a hidden list is left as it is.
    const bool redraws = IsWindowVisible(list) != FALSE;
    if (redraws) {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    }
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    m_items = gbkTexts;
    const int count = m_items.GetSize();
    // A list without strings of its own (the texts are drawn from m_items) keeps only each
    // item's number as its data.
    const bool keepsStrings = (GetWindowLongW(list, GWL_STYLE) & LBS_HASSTRINGS) != 0;
    // Reserves room for count items and no extra string bytes before the loop adds them.
    SendMessageW(list, LB_INITSTORAGE, static_cast<WPARAM>(count), 0);
    for (int i = 0; i < count; ++i) {
        if (keepsStrings) {
            const std::u16string wide = GbkToWideString(m_items[i].GetString(), -1);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        } else {
            // The item data is just the index; DrawItem finds the text through itemID in m_items
            // either way.
            SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
        }
    }
    if (redraws) {
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        // Drawing was off while the items went in, so the whole list is repainted once.
        InvalidateRect(list, nullptr, TRUE);
    }
}

// The index is checked against m_items; for example, deleting item 1 of 3 returns 2.
int CChnLBox::DeleteString(int n) {
    if (n < 0 || n >= m_items.GetSize()) {
        return -1;
    }
    SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(n), 0);
    m_items.RemoveAt(n, 1);
    return m_items.GetSize();
}

// With no selection LB_GETCURSEL gives -1, which fails the range check, so out keeps its value.
void CChnLBox::GetText(int n, AString& out) const {
    const int index = n < 0 ? GetCurSel() : n;
    if (index >= 0 && index < m_items.GetSize()) {
        out = m_items[index];
    }
}

void CChnLBox::ListBoxSetCurSel(int n) {
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(n), 0);
}

int CChnLBox::GetCurSel() const {
    return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

// Same height as the one Subclass sets with LB_SETITEMHEIGHT.
void CChnLBox::MeasureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType == ODT_LISTBOX) {
        item.itemHeight = kChnListItemHeight;
        item.itemWidth = kListItemWidth;
    }
}

// Draw calls with itemID -1 (nothing to draw) are skipped entirely.
void CChnLBox::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_LISTBOX || item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    HDC dc = item.hDC;
    SetBkMode(dc, TRANSPARENT);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // A brush per item, deleted as soon as the background is filled.
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &item.rcItem, brush);
    DeleteObject(brush);
    const int count = static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
    // Text is drawn only for an item present in both the control and m_items; otherwise just the
    // background and focus show.
    if (static_cast<int>(item.itemID) < count && static_cast<int>(item.itemID) < m_items.GetSize()) {
        MixedTextArgs args;
        args.x = item.rcItem.left + kTextInset;
        args.y = item.rcItem.top + kTextInset;
        args.text = m_items[static_cast<int>(item.itemID)].GetString();
        args.cell = kTextCell;
        args.lineHeight = kTextCell;
        args.script = TextScript::Gbk;
        args.gbkSource = true;
        DrawMixedText(dc, DialogPaintContext(), args);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

// Capture is released and the pane hidden only by the list that took them; the shared item is
// forgotten in any case.
void CChnLBox::EndHint() {
    g_lastHintedItem = -1;
    if (m_isHintCaptured != 0) {
        ReleaseCapture();
        HideInfoMsgPane();
        m_isHintCaptured = 0;
    }
}

// Does nothing unless the list was built with m_showClippedItems set. LB_ITEMFROMPOINT puts the
// index in the low word and a nonzero high word when the point is outside the client area. The
// item is measured with the same cell as DrawItem: in a list 200 pixels wide, an item 260 wide
// takes capture and shows the pane, and one 150 wide ends the hint. Capture keeps mouse moves
// coming after the pointer leaves, so EndHint runs then.
void CChnLBox::OnMouseMove(int x, int y) {
    if (m_showClippedItems == 0) {
        return;
    }
    const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    const int index = LOWORD(hit);
    const bool outside = HIWORD(hit) != 0;
    RECT client = {};
    GetClientRect(Handle(), &client);
    if (!outside && index < m_items.GetSize()) {
        HDC dc = GetDC(Handle());
        const SIZE size = DrawMixedTextSimple(dc, DialogPaintContext(), m_items[index].GetString(), 0,
                                              kTextCell, kTextCell, TextScript::Automatic);
        ReleaseDC(Handle(), dc);
        if (size.cx > client.right - client.left) {
            SetCapture(Handle());
            m_isHintCaptured = 1;
            // Still over the item already shown: capture stays, the pane is not reopened.
            if (index != g_lastHintedItem) {
                // A third of the way across the list, at the mouse's height (300 wide gives x
                // 100), in screen coordinates.
                POINT at = {(client.right - client.left) / 3, y};
                ClientToScreen(Handle(), &at);
                ShowInfoMsgPane(Handle(), at.x, at.y, m_items[index].GetString(), 0);
                g_lastHintedItem = index;
            }
            return;
        }
    }
    EndHint();
}
