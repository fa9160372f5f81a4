// The keymap window: a modeless picture of the keyboard with the pinyin key labels tinted,
// dragged with the mouse, hidden (never destroyed) by Alt+K, Esc, closing or a double click.
#pragma once

#include <windows.h>

#include "ChnDlg_win.h"
#include "KeymapLayout.h"

class CShowKeymap : public CChnDlg {
  public:
    explicit CShowKeymap(HWND parent);

    // Paints the picture and its labels; public so that tests can paint into a bitmap.
    void Paint(HDC dc);

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void Hide();
    PixelPoint CursorOnScreen(LPARAM lParam) const;

    PixelPoint m_size;
    KeymapDrag m_drag;
};

// Shows the keymap window, creating it on first use, or hides it when it is shown.
void ToggleKeymapWindow(HWND parent);
// The keymap window, null before its first use.
HWND KeymapWindowHandle();
// Destroys the keymap window, when there is one, with the main frame.
void DestroyKeymapWindow();
