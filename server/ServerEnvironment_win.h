// What start-up learns from the system: the server's folders, the system's version and
// language, and the screen's work area.
#pragma once

#include <windows.h>

#include "ServerState_win.h"
#include "SettingsFile.h"

// The program's folder and the vendor data folder (common application data plus the vendor
// sub-folders that the text service uses too, created when missing; the program's folder
// when that cannot be had). False when the program's own path does not fit MAX_PATH.
bool InitServerFolders(HINSTANCE instance, std::string& serverFolder, std::string& vendorFolder);
OsVersion ReadOsVersion();
SystemLanguage ReadSystemLanguage();
WorkArea ScreenWorkArea();
