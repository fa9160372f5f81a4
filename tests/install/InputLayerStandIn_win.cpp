// A stand-in for the system library that adds a keyboard or input method to the current
// user's languages; Wine has none. scripts/install-test puts it where the installer looks for
// it. Each call of InstallLayoutOrTip is noted, as "<profile text> <flags> <registration>" on a
// line of its own in UTF-8, in the file ZLT_INPUT_RECORD names, where the registration says
// whether the text service the profile names ("<language>:{class}{profile}") was registered
// at the time of the call ("registered" or "unregistered"); the call then reports success, as
// Windows does once the profile is enabled or removed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        return std::string();
    }
    std::string utf8(static_cast<size_t>(bytes - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

// Whether the class that the profile text names has a registered in-process server.
bool IsClassRegistered(const wchar_t* profile) {
    const wchar_t* open = profile != nullptr ? wcschr(profile, L'{') : nullptr;
    const wchar_t* close = open != nullptr ? wcschr(open, L'}') : nullptr;
    if (close == nullptr) {
        return false;
    }
    const std::wstring key = L"CLSID\\" +
                             std::wstring(open, static_cast<size_t>(close - open + 1)) +
                             L"\\InProcServer32";
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI InstallLayoutOrTip(LPCWSTR profile, DWORD flags) {
    wchar_t record[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"ZLT_INPUT_RECORD", record, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return FALSE;
    }
    FILE* file = _wfopen(record, L"ab");
    if (file == nullptr) {
        return FALSE;
    }
    const std::string line = (profile != nullptr ? Utf8(profile) : std::string("<null>")) + " " +
                             std::to_string(flags) + " " +
                             (IsClassRegistered(profile) ? "registered" : "unregistered");
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
    return TRUE;
}
