// A window object over a window handle that something else created: attached to it for as
// long as the object answers for that window, detached before the window is destroyed.
#pragma once

#include <windows.h>

class UiWindow {
  public:
    UiWindow() = default;
    virtual ~UiWindow() = default;
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    void Attach(HWND window) { m_window = window; }
    // Returns the handle and forgets it; the window itself stays.
    HWND Detach() {
        HWND window = m_window;
        m_window = nullptr;
        return window;
    }
    HWND Handle() const { return m_window; }

  private:
    HWND m_window = nullptr;
};
