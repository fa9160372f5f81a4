// What registering the text service leaves in the registry and in the framework's profile
// and category stores, read the way the system reads it.
#pragma once

#include <windows.h>

#include <string>

// The service's class key under HKEY_CLASSES_ROOT.
inline const wchar_t kServiceClassKey[] = L"CLSID\\{D2291A80-84D8-4641-9AB2-BDD1472C846B}";

// A text value, or "<missing>".
std::wstring ReadRegistryText(HKEY root, const std::wstring& key, const wchar_t* name);
bool RegistryKeyExists(HKEY root, const std::wstring& key);
// The service's Simplified Chinese profile is registered and enabled.
bool IsServiceProfileEnabled();
// The service is filed in the keyboard category.
bool IsServiceInKeyboardCategory();
