// A plain window wrapper: owns its HWND; the window's messages reach the wrapper through the
// pointer stored in the window's user data when it is created.
#pragma once

#include <windows.h>

class CBaseWindow {
  public:
    CBaseWindow() = default;
    CBaseWindow(const CBaseWindow&) = delete;
    CBaseWindow& operator=(const CBaseWindow&) = delete;
    virtual ~CBaseWindow();

    bool Create(ATOM windowClass, DWORD exStyle, DWORD style, int width, int height, HWND parent);
    void Destroy();
    virtual void Move(int x, int y);
    void MoveAndSize(int x, int y, int width, int height);
    virtual void Show(bool isShown);
    RECT ClientRect() const;
    HWND Window() const { return m_window; }

    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  protected:
    // Without a window the position operations only update the kept rectangle.
    HWND m_window = nullptr;
    bool m_isVisible = false;
    RECT m_rect = {};
};

// The window procedure of every wrapped window.
LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
