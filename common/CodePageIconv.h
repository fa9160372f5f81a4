// The native backend's conversions through glibc's iconv, for every code page it names
// (CodePageBackend.h's rules). The backend itself converts GBK without it (GbkUnicode.h);
// the tests hold the two to the same answers.
#pragma once

int IconvDecodeToUtf16(int codePage, const char* bytes, int count, char16_t* out, int outUnits);
int IconvEncodeFromUtf16(int codePage, const char16_t* units, int count, char* out, int outBytes);
