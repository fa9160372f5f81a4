// The conversions between the system's narrow paths (ANSI code page) and the wide paths of the
// Windows file functions. Only Windows-side sources include this header.
#pragma once

#include <string>

// The UTF-16 form of a narrow path; empty when it cannot be converted (an empty path too).
std::wstring WidePath(const std::string& path);
// The narrow form of a wide path, exactly as the ANSI code page holds it; false when a
// character has no place in that code page.
bool ExactNarrowPath(const std::wstring& wide, std::string& narrow);
// The narrow form of the wide path of an existing file or folder: exact when the ANSI code page
// holds it, else its short (8.3) form, whose names are plain letters; false when neither serves.
bool UsableNarrowPath(const std::wstring& wide, std::string& narrow);
