// The one seam between the code-page layer and the platform: the Windows code-page functions
// in the Windows builds (CodePage_win.cpp), iconv in the native build (CodePage_iconv.cpp).
#pragma once

// Converts `count` bytes of narrow text into at most `outUnits` UTF-16 units; returns the
// units written, 0 when the code page is unknown or nothing converts.
int DecodeToUtf16(int codePage, const char* bytes, int count, char16_t* out, int outUnits);

// Converts `count` UTF-16 units into at most `outBytes` bytes of the code page; returns the
// bytes written, 0 when the code page is unknown or nothing converts. A unit the code page
// lacks becomes '?'.
int EncodeFromUtf16(int codePage, const char16_t* units, int count, char* out, int outBytes);

// Whether the platform's own narrow code page has characters of more than one byte.
bool SystemCodePageIsDbcs();
