#include "ControlBar_win.h"

#include <iterator>
#include <string>

#include "ExchangeLink_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"

namespace {

// Until the bar draws its cells it is a plain strip of this size.
constexpr int kBarWidth = 120;
constexpr int kBarHeight = 24;

std::wstring BarClassName() {
    return std::wstring(std::begin(kServerWindowClass), std::end(kServerWindowClass) - 1);
}

}  // namespace

bool RegisterPaneClasses(HINSTANCE instance) {
    const std::wstring className = BarClassName();
    WNDCLASSW windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ControlBarWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    return RegisterClassW(&windowClass) != 0;
}

HWND CreateControlBar(HINSTANCE instance) {
    const std::wstring className = BarClassName();
    g_barWindow =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className.c_str(), L"",
                        WS_POPUP, g_uiSettings.barLeft, g_uiSettings.barTop, kBarWidth, kBarHeight,
                        nullptr, nullptr, instance, nullptr);
    return g_barWindow;
}

bool ShowControlBar() {
    if (g_barWindow != nullptr) {
        ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    }
    InitImeDat(0);
    WriteImeCtrlBarUp(1);
    return true;
}
