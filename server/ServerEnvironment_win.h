// What start-up learns from the system: the server's folders, the system's version and
// language, and the screen's work area.
#pragma once

#include <windows.h>

#include "ServerState_win.h"
#include "SettingsFile.h"

// The program's folder and the user's folder for everything the server writes (the user's
// local application data plus the vendor and server sub-folders, the same rule the text
// service finds the exchange file by; created when missing; the program's folder when that
// cannot be had). False when the program's own path does not fit MAX_PATH.
bool InitServerFolders(HINSTANCE instance, std::string& serverFolder, std::string& userFolder);
// Makes the user's folder again when another program removed it while the server runs (a
// cleaner of the local application data), so that the exchange file and the saves of what
// was learned have their folder. Only the folder the system's rule names is made; false when
// `userFolder` is not there afterwards.
bool RestoreUserFolder(const std::string& userFolder);
OsVersion ReadOsVersion();
SystemLanguage ReadSystemLanguage();
WorkArea ScreenWorkArea();
