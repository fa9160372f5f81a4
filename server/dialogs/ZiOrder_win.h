// The candidate order dialog: the single-character candidates of one syllable at a time are
// dragged into a new order in a grid; "Done This Order" writes them into the dialog's copy of
// the user-adjusted list, "Commit All/Exit" saves the copy and, when the adjusted order is the
// one in use, hands it to the engine.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CharOrderEditing.h"
#include "ChnDlg_win.h"
#include "UiWindow.h"

// What the dialog needs from the engine, so that tests can give their own.
struct CharOrderContext {
    std::string adjustedPath;
    std::string fixedPath;
    // The group of a syllable in the order lists; false when there is none.
    std::function<bool(const std::string& syllable, CharGroup& group)> findGroup;
    // Takes the saved list into use (only when the adjusted order is the one in use).
    std::function<void(const DataFileBuffer& list)> useList;
};

class CZiOrder;

// The owner-drawn grid of characters; a subclassed button.
class CZiListButton : public UiWindow {
  public:
    explicit CZiListButton(CZiOrder& owner) : m_owner(owner) {}
    ~CZiListButton() override;

    void Subclass(HWND button);
    void DrawItem(const DRAWITEMSTRUCT& item);
    // The grid inside the button (also computed before the first paint when asked).
    const CharGrid& Grid();

    // Mouse steps, in client coordinates; public so that tests can drive a drag.
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y, bool buttonDown);
    void OnLButtonUp(int x, int y);

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void EraseFeedback();
    RECT CellRect(int index, bool halfShift);
    void DrawFrame(const RECT& rect, COLORREF color, int width);

    CZiOrder& m_owner;
    WNDPROC m_oldProc = nullptr;
    bool m_hasGrid = false;
    CharGrid m_grid;
    int m_picked = -1;
    bool m_isDragging = false;
    RECT m_dragRect = {};
    RECT m_hoverRect = {};
};

class CZiOrder : public CChnDlg {
  public:
    CZiOrder(HWND parent, CharOrderContext context);

    std::vector<GbkCode>& Chars() { return m_chars; }
    void SetPending() { m_isPending = true; }
    bool IsPending() const { return m_isPending; }
    bool IsModified() const { return m_isModified; }
    const DataFileBuffer& List() const { return m_list; }
    CZiListButton& Grid() { return m_grid; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void OnSyllableChange();
    void OnDoneThisOrder();
    void OnCancelThisOrder();

    CharOrderContext m_context;
    DataFileBuffer m_list;
    std::string m_syllable;
    std::vector<GbkCode> m_chars;
    bool m_isModified = false;
    bool m_isPending = false;
    CZiListButton m_grid{*this};
};

// Runs the dialog modally on the engine's lists; IDOK after a commit.
INT_PTR RunCharOrderDialog(HWND parent);
