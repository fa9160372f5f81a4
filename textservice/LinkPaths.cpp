// Where the exchange file, the trace log and the server program lie. Each process computes
// them once for itself and keeps them in its own memory.
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Module.h"
#include "ServerLink.h"
#include "SharedLinkData.h"

namespace {

bool EnsureFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    return CreateDirectoryA(path, nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool CommonVendorFolder(char (&folder)[MAX_PATH]) {
    char base[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) {
        return false;
    }
    int written = std::snprintf(folder, sizeof folder, "%s\\", base);
    for (const char* sub : kVendorSubFolders) {
        if (written < 0 || static_cast<size_t>(written) >= sizeof folder) {
            return false;
        }
        const int more = std::snprintf(folder + written, sizeof folder - written, "%s", sub);
        if (more < 0 || static_cast<size_t>(written + more) >= sizeof folder) {
            return false;
        }
        written += more;
        if (!EnsureFolder(folder)) {
            return false;
        }
    }
    return true;
}

bool ModuleFolder(char (&folder)[MAX_PATH]) {
    const DWORD length = GetModuleFileNameA(ModuleHandle(), folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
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
    return CommonVendorFolder(folder) || ModuleFolder(folder);
}

void SetupLinkPaths() {
    if (g_paths.ready) {
        return;
    }
    char folder[MAX_PATH] = {};
    if (!VendorDataFolder(folder)) {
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
