// The service's own identifiers: COM class, language profile, description and icon.
#pragma once

#include <windows.h>

#include <initguid.h>

// clang-format off
// {D2291A80-84D8-4641-9AB2-BDD1472C846B}
DEFINE_GUID(CLSID_ZeltaIME, 0xd2291a80, 0x84d8, 0x4641, 0x9a, 0xb2, 0xbd, 0xd1, 0x47, 0x2c, 0x84, 0x6b);
// {83955C0E-2C09-47A5-BCF3-F2B98E11EE8B}
DEFINE_GUID(GUID_ZeltaProfile, 0x83955c0e, 0x2c09, 0x47a5, 0xbc, 0xf3, 0xf2, 0xb9, 0x8e, 0x11, 0xee, 0x8b);
// clang-format on

constexpr LANGID kZeltaLangId = 0x0804;  // Chinese (Simplified, PRC)
constexpr wchar_t kZeltaDescription[] = L"Zelta Input Engine";
constexpr int kZeltaIconResource = 12;
