/*
 * Reads what start-up needs from the system: the program folder from the module path, the user
 * folder by the vendor-folder rule, the OS version, the system language, and the desktop work
 * area.
 */
#include "ServerEnvironment_win.h"

#include "CodePage.h"
#include "LifecycleRules.h"
#include "PathFiles.h"
#include "PathFiles_win.h"
#include "ServerProtocol.h"
#include "UserFolders.h"

namespace {

bool ProgramFolder(HINSTANCE instance, std::string& folder) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
    std::string narrow;
    if (length == 0 || length >= MAX_PATH || !UsableNarrowPath(path, narrow)) {
        return false;  // a cut path would name another folder
    }
    folder = FolderOfProgram(narrow);
    return !folder.empty();
}

}  // namespace

bool InitServerFolders(HINSTANCE instance, std::string& serverFolder, std::string& userFolder) {
    if (!ProgramFolder(instance, serverFolder)) {
        return false;
    }
    std::string vendor;
    // When no vendor folder can be had, the user's files go to the program's folder itself.
    userFolder = UserVendorFolder(vendor) ? ServerFolderIn(vendor) : serverFolder;
    return true;
}

bool RestoreUserFolder(const std::string& userFolder) {
    if (IsFolder(userFolder)) {
        return true;
    }
    std::string vendor;
    // The vendor folder is asked for again, but success counts only when `userFolder` itself
    // exists afterwards.
    return UserVendorFolder(vendor) && IsFolder(userFolder);
}

OsVersion ReadOsVersion() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    OsVersion version;
    if (!GetVersionExW(&info)) {
        // When the call fails, every field keeps its default: not NT, and number 0.
        return version;
    }
    version.isNt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    version.isNt5OrLater = version.isNt && info.dwMajorVersion >= 5;
    version.isNt51OrLater =
        version.isNt &&
        (info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1));
    // For example, version 5.1 gives 501 and version 6.2 gives 602.
    version.number = static_cast<int>(info.dwMajorVersion * 100 + info.dwMinorVersion);
    return version;
}

SystemLanguage ReadSystemLanguage() {
    SystemLanguage language;
    language.langId = GetSystemDefaultLangID();
    language.isDoubleByte = IsDbcsSystem();
    language.isChinese = IsChineseSystem(language.isDoubleByte, language.langId);
    return language;
}

WorkArea ScreenWorkArea() {
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return WorkArea{area.left, area.top, area.right, area.bottom};
}
