/*
 * Creates, moves and shows a window while keeping its rectangle in m_rect, so position calls made
 * before Create or after Destroy take effect at the next Create. Create passes the wrapper as the
 * creation parameter. SharedWindowProc stores it in the window's user data at WM_CREATE and
 * forwards each later message to the wrapper's WindowProc.
 */
#include "BaseWindow.h"

#include "Module.h"

CBaseWindow::~CBaseWindow() {
    Destroy();
}

bool CBaseWindow::Create(ATOM windowClass,
                         DWORD exStyle,
                         DWORD style,
                         int width,
                         int height,
                         HWND parent) {
    // The window opens at the kept top-left corner, so a Move made beforehand places it. Messages
    // that arrive before WM_CREATE go to DefWindowProcW because the user data is still 0.
    m_window = CreateWindowExW(exStyle, MAKEINTATOM(windowClass), L"", style, m_rect.left,
                               m_rect.top, width, height, parent, nullptr, ModuleHandle(), this);
    if (m_window == nullptr) {
        return false;
    }
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
    return true;
}

void CBaseWindow::Destroy() {
    if (m_window != nullptr) {
        HWND window = m_window;
        // Clearing the member first makes a nested Destroy during the destruction messages do
        // nothing.
        m_window = nullptr;
        DestroyWindow(window);
    }
}

void CBaseWindow::Move(int x, int y) {
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    m_rect = RECT{x, y, x + width, y + height};
    if (m_window != nullptr) {
        SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    }
}

void CBaseWindow::MoveAndSize(int x, int y, int width, int height) {
    m_rect = RECT{x, y, x + width, y + height};
    if (m_window != nullptr) {
        SetWindowPos(m_window, nullptr, x, y, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CBaseWindow::Show(bool isShown) {
    m_isVisible = isShown;
    if (m_window != nullptr) {
        ShowWindow(m_window, isShown ? SW_SHOWNA : SW_HIDE);
    }
}

RECT CBaseWindow::ClientRect() const {
    // Without a window the size comes from the kept rectangle: {10, 20, 110, 70} gives {0, 0, 100,
    // 50}.
    RECT rect = {0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    if (m_window != nullptr) {
        GetClientRect(m_window, &rect);
    }
    return rect;
}

LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* wrapper = reinterpret_cast<CBaseWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);  // the wrapper may be gone after this
    }
    if (wrapper == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return wrapper->WindowProc(window, message, wParam, lParam);
}
