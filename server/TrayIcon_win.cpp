/*
 * Adds, updates and removes the bar's one notification-area icon, whose image and translated tip
 * show the Chinese or Western mode. g_trayMode remembers the mode shown, and it is -1 while there
 * is no icon. ShowTrayMode therefore does nothing until SetTrayIcon has added the icon, and it
 * skips the shell when the mode is unchanged.
 */
#include "TrayIcon_win.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "ExchangeLink_win.h"
#include "ServerState_win.h"
#include "UiTranslate.h"
#include "resource.h"

namespace {

constexpr UINT kTrayIconId = 1;
constexpr int kTrayIconSize = 16;
// The tip names the input method and its mode, in the interface language.
const char* const kTrayModeTips[] = {"Zelta Input Engine (Western)",
                                     "Zelta Input Engine (Chinese)"};

// The mode the icon shows: -1 before the icon exists.
int g_trayMode = -1;

NOTIFYICONDATAW TrayIconData() {
    // Every call names the icon by the bar window and id 1, the pair the shell matches for add,
    // modify and delete.
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = g_barWindow;
    data.uID = kTrayIconId;
    return data;
}

void FillModeFields(NOTIFYICONDATAW& data, bool isChineseMode) {
    data.uFlags |= NIF_ICON | NIF_TIP;
    data.hIcon = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(isChineseMode ? IDI_TRAY : IDI_TRAY_WESTERN),
        IMAGE_ICON, kTrayIconSize, kTrayIconSize, 0));
    const std::string english = kTrayModeTips[isChineseMode ? 1 : 0];
    // The English key is widened one char per UTF-16 unit, which holds for these ASCII texts.
    const std::u16string tip = TranslateUiTextW(
        g_uiSettings.language, std::u16string(english.begin(), english.end()), 0, -1);
    // The tip is cut to fit szTip with room for the terminator; for example, a 200-unit
    // translation keeps its first 127 units.
    const size_t units = std::min(tip.size(), std::size(data.szTip) - 1);
    std::copy_n(tip.begin(), units, data.szTip);
    data.szTip[units] = L'\0';
}

}  // namespace

void SetTrayIcon(int add) {
    NOTIFYICONDATAW data = TrayIconData();
    if (add == 0) {
        // A later start of the bar writes the exchange file's first values anew.
        InitImeDat(1);
        // The mode is reset to -1 even when the delete fails, so later mode changes stop reaching
        // the shell.
        Shell_NotifyIconW(NIM_DELETE, &data);
        g_trayMode = -1;
        return;
    }
    // A WesternMode setting of zero means Chinese input.
    const bool isChineseMode = g_imeSettings[ImeIndex::WesternMode] == 0;
    data.uFlags = NIF_MESSAGE;
    data.uCallbackMessage = WM_SRV_TRAYNOTIFY;
    FillModeFields(data, isChineseMode);
    // The mode is recorded only when the add succeeds; otherwise ShowTrayMode keeps doing nothing.
    if (Shell_NotifyIconW(NIM_ADD, &data)) {
        g_trayMode = isChineseMode ? 1 : 0;
    }
}

void ShowTrayMode(bool isChineseMode) {
    const int mode = isChineseMode ? 1 : 0;
    if (g_trayMode < 0 || g_trayMode == mode) {
        return;
    }
    NOTIFYICONDATAW data = TrayIconData();
    FillModeFields(data, isChineseMode);
    if (Shell_NotifyIconW(NIM_MODIFY, &data)) {
        g_trayMode = mode;
    }
}
