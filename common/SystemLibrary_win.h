// Loading the Windows libraries a program uses at run time from the system folder only. A
// library named by its bare name is searched for in the program's own folder and on the path
// first, where a planted file of that name would run with the program's rights.
#pragma once

#include <windows.h>

// The library of that file name in the system folder, or null.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// A function of a system library, or null.
template <typename Function>
Function SystemFunction(const wchar_t* fileName, const char* functionName) {
    HMODULE library = LoadSystemLibrary(fileName);
    return library == nullptr ? nullptr
                              : reinterpret_cast<Function>(
                                    reinterpret_cast<void*>(GetProcAddress(library, functionName)));
}

// Registers the window classes of the common controls library (ICC_* flags), taken from the
// system folder; false when it could not.
bool RegisterCommonControlClasses(DWORD classes);

// Limits every later library search of this process to the system folder. For programs only:
// a library loaded into another program's process must leave that process's search alone.
void SearchLibrariesInSystemFolderOnly();
