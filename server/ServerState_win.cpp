/*
 * Defines the process-wide records; the exchange file is built during static initialisation from
 * the profile API and the server's editor, and the window and engine pointers start null.
 */
#include "ServerState_win.h"

#include "ChnChars.h"
#include "ExchangeProfile_win.h"
#include "ServerEngineHost_win.h"

ServerFolders g_folders;
OsVersion g_osVersion;
SystemLanguage g_systemLanguage;
ImeSettings g_imeSettings;
UiSettings g_uiSettings;
ImeExchangeFile g_exchangeFile{ExchangeProfileApi(), &ExchangeFileEditorOfServer()};
HWND g_barWindow = nullptr;
int64_t g_logoffSaveTime = 0;
int g_chnDialogOpen = 0;
std::unique_ptr<ServerEngineHost> g_engineHost;
std::unique_ptr<CChnChars> g_engine;
