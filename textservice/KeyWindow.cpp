/*
 * A hidden 1-pixel window that never takes activation; moving it posts the caret position to the
 * server, and showing it only hides it.
 */
#include "KeyWindow.h"

#include "ServerLink.h"

// Pointer activation arrives only from Windows 8 on; the build targets an older version.
#ifndef WM_POINTERACTIVATE
#define WM_POINTERACTIVATE 0x024B
#define PA_NOACTIVATE 3
#endif

CKeyWindow::~CKeyWindow() {
    Destroy();
}

void CKeyWindow::Move(int x, int y) {
    // MAKELONG puts x in the low and y in the high 16 bits (x=100, y=200 gives 0x00C80064); the
    // same packed value goes as both message parameters.
    const LPARAM point = MAKELONG(x, y);
    PostToServer(WM_SRV_CARETPOS, static_cast<WPARAM>(point), point);
    CBaseWindow::Move(x, y);
}

void CKeyWindow::Show(bool) {
    m_isVisible = false;
    if (m_window != nullptr) {
        ShowWindow(m_window, SW_HIDE);
    }
}

LRESULT CKeyWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_DESTROY:
            return 0;
        case WM_PAINT:
            ValidateRect(window, nullptr);  // nothing is drawn; stop further paint messages
            return 0;
        case WM_MOUSEACTIVATE: {
            const UINT button = HIWORD(lParam);
            // HIWORD(lParam) is the mouse message behind the activation, so a click of any button
            // leaves focus with the application.
            if (button == WM_LBUTTONDOWN || button == WM_RBUTTONDOWN || button == WM_MBUTTONDOWN) {
                return MA_NOACTIVATE;
            }
            break;
        }
        case WM_POINTERACTIVATE:
            return PA_NOACTIVATE;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
