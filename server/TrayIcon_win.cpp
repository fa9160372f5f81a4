#include "TrayIcon_win.h"

#include <windows.h>
#include <shellapi.h>

#include "ExchangeLink_win.h"
#include "ServerState_win.h"
#include "resource.h"

namespace {

constexpr UINT kTrayIconId = 1;
constexpr int kTrayIconSize = 16;

NOTIFYICONDATAA TrayIconData() {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = g_barWindow;
    data.uID = kTrayIconId;
    return data;
}

}  // namespace

void SetTrayIcon(int add) {
    NOTIFYICONDATAA data = TrayIconData();
    if (add == 0) {
        // A later start of the bar writes the exchange file's first values anew.
        InitImeDat(1);
        Shell_NotifyIconA(NIM_DELETE, &data);
        return;
    }
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_SRV_TRAYNOTIFY;
    data.hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(IDI_TRAY), IMAGE_ICON,
                                               kTrayIconSize, kTrayIconSize, 0));
    if (g_barWindow != nullptr) {
        GetWindowTextA(g_barWindow, data.szTip, sizeof data.szTip);
    }
    Shell_NotifyIconA(NIM_ADD, &data);
}
