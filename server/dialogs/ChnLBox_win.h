// The owner-drawn list box of the dialogs: its items are GBK texts drawn with the server's
// mixed-script painter, and, where asked, an item too wide for the list shows its whole text
// in the hint pane while the mouse is over it.
#pragma once

#include <windows.h>

#include "AString.h"
#include "AStringArray.h"
#include "UiWindow.h"

class CChnLBox : public UiWindow {
  public:
    explicit CChnLBox(int showClippedItems) : m_showClippedItems(showClippedItems) {}
    ~CChnLBox() override;

    // Takes over the dialog's list control.
    void Subclass(HWND list);

    void ResetContent();
    // The new item's index.
    int AddString(const AString& gbkText);
    // Replaces the items with `gbkTexts` in one go: room for all is made first and the list
    // is not redrawn until the last is in, so that thousands of items cost one repaint.
    void SetItems(const AStringArray& gbkTexts);
    // The new count, or -1 when n is not an item.
    int DeleteString(int n);
    // n < 0 means the selected item; `out` is left alone when there is no such item.
    void GetText(int n, AString& out) const;
    void ListBoxSetCurSel(int n);
    int GetCurSel() const;
    int GetCount() const { return m_items.GetSize(); }

    // Sent to the dialog; the dialog passes them on.
    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureItem(MEASUREITEMSTRUCT& item);

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(int x, int y);
    void EndHint();

    int m_showClippedItems = 0;
    int m_isHintCaptured = 0;
    AStringArray m_items;
    WNDPROC m_oldProc = nullptr;
};

constexpr int kChnListItemHeight = 20;
