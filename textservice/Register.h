// Registration of the COM class, the language profile and the framework categories.
#pragma once

#include <windows.h>

// The registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case; 38 characters.
void GuidToText(const GUID& guid, wchar_t (&text)[39]);
// Deletes `name` below `parent` with all its sub-keys, depth first; 0 when it does not exist.
LONG DeleteRegKeyTree(HKEY parent, const wchar_t* name);

bool RegisterComServer();
void UnregisterComServer();
bool RegisterLanguageProfile();
void UnregisterLanguageProfile();
bool RegisterTipCategories();
void UnregisterTipCategories();
