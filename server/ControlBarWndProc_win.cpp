// The control bar's window procedure. The key path, the caret message, the timers (with the
// stale-input clearing of CMdiApp::ClearStaleInput), the tray callback, the end-of-logon save
// and the commands come with the bar's message handling; until then the bar answers only what
// start-up and shut-down need:
// - WM_PAINT, which draws the cells, and the owner-drawn menu items;
// - ID_SHOW_TOOLBAR, which a second server sends to the running one;
// - WM_CLOSE, standing in for the confirmed shut-down command: it ends the message loop, and
//   the application's exit saves and destroys the windows.
#include "ControlBar_win.h"
#include "MainFrame_win.h"
#include "ServerProtocol.h"

LRESULT CALLBACK ControlBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == ID_SHOW_TOOLBAR) {
                ShowControlBar();
                return 0;
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintBarButtons(window, dc, 0);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_MEASUREITEM:
            if (MainFrame() != nullptr && wParam == 0) {
                MainFrame()->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (MainFrame() != nullptr && wParam == 0) {
                MainFrame()->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
