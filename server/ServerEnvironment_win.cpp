#include "ServerEnvironment_win.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "CodePage.h"
#include "LifecycleRules.h"
#include "ServerProtocol.h"

namespace {

bool ProgramFolder(HINSTANCE instance, std::string& folder) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return false;  // a cut path would name another folder
    }
    folder = FolderOfProgram(path);
    return !folder.empty();
}

bool CommonVendorFolder(std::string& folder) {
    char base[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) {
        return false;
    }
    folder = std::string(base) + "\\";
    for (const char* sub : kVendorSubFolders) {
        folder += sub;
        if (folder.size() >= MAX_PATH) {
            return false;
        }
        if (!PathFileExistsA(folder.c_str()) && !CreateDirectoryA(folder.c_str(), nullptr)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool InitServerFolders(HINSTANCE instance, std::string& serverFolder, std::string& vendorFolder) {
    if (!ProgramFolder(instance, serverFolder)) {
        return false;
    }
    if (!CommonVendorFolder(vendorFolder)) {
        vendorFolder = serverFolder;
    }
    return true;
}

OsVersion ReadOsVersion() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    OsVersion version;
    if (!GetVersionExW(&info)) {
        return version;
    }
    version.isNt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    version.isNt5OrLater = version.isNt && info.dwMajorVersion >= 5;
    version.isNt51OrLater =
        version.isNt &&
        (info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1));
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
