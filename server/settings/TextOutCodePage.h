// Drawing stored two-byte text (GBK or Big5) in a device context. Windows builds only.
#pragma once

#include <windows.h>

// Draws `count` bytes at (x, y) and returns the system's text-out result (0 when nothing
// could be converted). On NT-family systems the bytes go to TextOutA unchanged and the
// character set of the selected font decides how they are read; elsewhere they are
// converted from code page 950 (big5 nonzero) or 936 and drawn as UTF-16.
int TextOutCodePage(HDC dc, int x, int y, const char* bytes, int count, int big5);

// Whether TextOutCodePage hands the bytes to the system as they stand (so ExtTextOutA draws
// them the same way).
bool TextOutTakesBytesAsTheyStand();

// The conversion path: the bytes read in code page 950 or 936 and drawn with TextOutW.
int TextOutConverted(HDC dc, int x, int y, const char* bytes, int count, int big5);
