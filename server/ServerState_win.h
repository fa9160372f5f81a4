// The server's process-wide records, filled at start-up: its folders, the system it runs on,
// the settings, the bar window and the one engine. Every window of the server reads them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ImeExchangeFile.h"
#include "ImeSettings.h"
#include "UiSettings.h"

class CChnChars;
class ServerEngineHost;

struct ServerFolders {
    std::string server;  // the program's folder, ending in a backslash
    std::string data;    // the shipped data files, read only; the same as the server folder
    // Every file the server writes (exchange file, learned data, settings, backups, detail
    // files, caches): the user's local application data + the vendor sub-folders +
    // "ZeltaIMEServer\", or the server's folder when the system gives no such folder.
    std::string user;
};

// Set from GetVersionExW when the application object is built.
struct OsVersion {
    bool isNt = false;
    bool isNt5OrLater = false;  // default of "useZiCiForecast"
    bool isNt51OrLater = false;
    int number = 0;  // major * 100 + minor
};

struct SystemLanguage {
    uint16_t langId = 0;
    bool isDoubleByte = false;
    bool isChinese = false;
    int defaultWesternLanguage = 0;
};

extern ServerFolders g_folders;
extern OsVersion g_osVersion;
extern SystemLanguage g_systemLanguage;
extern ImeSettings g_imeSettings;
extern UiSettings g_uiSettings;
extern ImeExchangeFile g_exchangeFile;
// The control bar, the server's main window; null until it exists.
extern HWND g_barWindow;
// Seconds since 1970 of the save made when the logon ended; 0 when none happened.
extern int64_t g_logoffSaveTime;
// 1 while one of the server's dialogs is open; only the engine's key dispatcher reads it.
extern int g_chnDialogOpen;
// The one engine and the host it reaches the window side through; null before start-up
// created them and after a refused start.
extern std::unique_ptr<ServerEngineHost> g_engineHost;
extern std::unique_ptr<CChnChars> g_engine;
