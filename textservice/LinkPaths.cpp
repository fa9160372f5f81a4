// Where the exchange file, the trace log and the server program lie. Each process computes
// them once for itself and keeps them in its own memory: the program in the machine-wide
// vendor folder, the exchange file and the log in the user's own.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Module.h"
#include "PathFiles_win.h"
#include "ServerLink.h"
#include "SharedLinkData.h"
#include "UserFolders.h"

namespace {

// A std::string folder into the fixed buffer; false when it does not fit.
bool CopyFolder(const std::string& from, char (&folder)[MAX_PATH]) {
    if (from.empty() || from.size() >= sizeof folder) {
        return false;
    }
    std::memcpy(folder, from.c_str(), from.size() + 1);
    return true;
}

bool ModuleFolder(char (&folder)[MAX_PATH]) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(ModuleHandle(), path, MAX_PATH);
    std::string narrow;
    if (length == 0 || length >= MAX_PATH || !UsableNarrowPath(path, narrow) ||
        !CopyFolder(narrow, folder)) {
        return false;  // a cut path would name another folder
    }
    char* slash = std::strrchr(folder, '\\');
    if (slash == nullptr) {
        return false;
    }
    slash[1] = '\0';
    return true;
}

// This process's link paths, built once.
struct ProcessLinkPaths {
    bool ready = false;
    char exchangePath[kLinkPathSize] = {};
    char logPath[kLinkPathSize] = {};
};

ProcessLinkPaths g_paths;

// Formats into a path field; leaves it empty when the result would not fit.
void WritePath(char (&field)[kLinkPathSize], const char* format, const char* folder) {
    char path[kLinkPathSize];
    const int written = std::snprintf(path, sizeof path, format, folder);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        field[0] = '\0';
        return;
    }
    std::memcpy(field, path, static_cast<size_t>(written) + 1);
}

}  // namespace

bool VendorDataFolder(char (&folder)[MAX_PATH]) {
    std::string common;
    return (CommonVendorFolder(common) && CopyFolder(common, folder)) || ModuleFolder(folder);
}

bool UserDataFolder(char (&folder)[MAX_PATH]) {
    std::string user;
    return (UserVendorFolder(user) && CopyFolder(user, folder)) || VendorDataFolder(folder);
}

void SetupLinkPaths() {
    if (g_paths.ready) {
        return;
    }
    // The exchange file and the log are the user's own, where the server of this user
    // writes them (UserFolders.h).
    char folder[MAX_PATH] = {};
    if (!UserDataFolder(folder)) {
        return;
    }
    WritePath(g_paths.exchangePath, "%sZeltaIMEServer\\ZltIme.dat", folder);
    WritePath(g_paths.logPath, "%s\\ZltImeLog.txt", folder);
    g_paths.ready = true;
}

const char* ExchangePathOfProcess() {
    SetupLinkPaths();
    return g_paths.exchangePath;
}

const char* TraceLogPathOfProcess() {
    SetupLinkPaths();
    return g_paths.logPath;
}
