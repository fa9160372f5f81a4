#include "SystemLibrary_win.h"

#include <commctrl.h>

#include <string>

HMODULE LoadSystemLibrary(const wchar_t* fileName) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + fileName;
    // The libraries it needs in turn are sought beside it, in the system folder, first.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool RegisterCommonControlClasses(DWORD classes) {
    using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const auto initControls =
        SystemFunction<InitCommonControlsExFn>(L"comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX controls = {sizeof controls, classes};
    return initControls != nullptr && initControls(&controls);
}

void SearchLibrariesInSystemFolderOnly() {
    // Present from Windows 8 on, and on Windows 7 with its library-search update; without it
    // at least the current folder leaves the search.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto setDefault = kernel == nullptr
                          ? nullptr
                          : reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
                                GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault != nullptr) {
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    SetDllDirectoryW(L"");
}
