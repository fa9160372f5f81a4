/*
 * Shows a disabled, non-activating topmost popup that paints the splash bitmap, placed by
 * SplashPosition from the screen work area, and destroys it on request. The window procedure loads
 * the bitmap on creation and deletes it on destruction; painting copies it at the splash size with
 * BitBlt.
 */
#include "Splash_win.h"

#include <iterator>
#include <string>

#include "LifecycleRules.h"
#include "ServerEnvironment_win.h"
#include "ServerProtocol.h"
#include "resource.h"

namespace {

constexpr wchar_t kSplashClass[] = L"SplashWndClass";

HWND g_splashWindow = nullptr;
HBITMAP g_splashBitmap = nullptr;

void PaintSplash(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (g_splashBitmap != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        // The old bitmap is selected back before DeleteDC so that the splash bitmap is not left
        // selected into a deleted DC. If loading failed, nothing is drawn.
        HGDIOBJ previous = SelectObject(memory, g_splashBitmap);
        BitBlt(dc, 0, 0, kSplashWidth, kSplashHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            g_splashBitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SPLASH));
            return 0;
        case WM_DESTROY:
            if (g_splashBitmap != nullptr) {
                DeleteObject(g_splashBitmap);
                // Reset so that no deleted handle is left in the global.
                g_splashBitmap = nullptr;
            }
            return 0;
        case WM_PAINT:
            PaintSplash(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

bool CreateSplashWnd(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = SplashWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kSplashClass;
    // Registering fails when the class already exists for this instance, for example on a second
    // call in the same process.
    if (RegisterClassW(&windowClass) == 0) {
        return false;
    }
    const ScreenPoint at = SplashPosition(ScreenWorkArea());
    // The range stops one short of std::end so that the array's terminating null is not copied
    // into the title.
    const std::wstring title(std::begin(kServerSplashTitle), std::end(kServerSplashTitle) - 1);
    // Made hidden and shown without activation: made visible, it would be activated and take
    // the keyboard from the application the person types in while the server starts (the
    // keys would reach a disabled window, and be lost).
    g_splashWindow =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kSplashClass,
                        title.c_str(), WS_POPUP | WS_DISABLED, at.x, at.y, kSplashWidth,
                        kSplashHeight, nullptr, nullptr, instance, nullptr);
    // When the window cannot be made, start-up goes on without a splash: the result is still true.
    if (g_splashWindow != nullptr) {
        ShowWindow(g_splashWindow, SW_SHOWNOACTIVATE);
        UpdateWindow(g_splashWindow);
        EnableWindow(g_splashWindow, FALSE);
    }
    return true;
}

void DestroySplashWnd() {
    if (g_splashWindow != nullptr) {
        DestroyWindow(g_splashWindow);
        g_splashWindow = nullptr;
    }
}
