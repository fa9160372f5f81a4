// Windows code-page backend: the system's own conversion functions.
#include <windows.h>

#include "CodePage.h"
#include "CodePageBackend.h"

namespace {

// MB_PRECOMPOSED is refused by the UTF-7/UTF-8 and ISO-2022 style code pages.
DWORD DecodeFlags(int codePage) {
    return codePage >= 50000 ? 0 : MB_PRECOMPOSED;
}

}  // namespace

int DecodeToUtf16(int codePage, const char* bytes, int count, char16_t* out, int outUnits) {
    if (!bytes || count <= 0 || !out || outUnits <= 0 || codePage <= 0)
        return 0;  // never CP_ACP: narrow text without a code page is GBK, decided above
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");
    const int n = MultiByteToWideChar(static_cast<UINT>(codePage), DecodeFlags(codePage), bytes,
                                      count, reinterpret_cast<wchar_t*>(out), outUnits);
    return n > 0 ? n : 0;
}

int EncodeFromUtf16(int codePage, const char16_t* units, int count, char* out, int outBytes) {
    if (!units || count <= 0 || !out || outBytes <= 0 || codePage <= 0)
        return 0;
    const int n =
        WideCharToMultiByte(static_cast<UINT>(codePage), 0, reinterpret_cast<const wchar_t*>(units),
                            count, out, outBytes, nullptr, nullptr);
    return n > 0 ? n : 0;
}

bool SystemCodePageIsDbcs() {
    CPINFO info = {};
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}
