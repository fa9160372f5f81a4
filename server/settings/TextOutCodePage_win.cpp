// Two-byte text drawing for the panes and dialogs.
#include "TextOutCodePage.h"

#include <vector>

#include "CodePage.h"

namespace {

bool IsNtPlatform() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

bool TextOutTakesBytesAsTheyStand() {
    // Asked once, on the first call; later calls reuse the answer.
    static const bool isNt = IsNtPlatform();
    return isNt;
}

int TextOutCodePage(HDC dc, int x, int y, const char* bytes, int count, int big5) {
    if (TextOutTakesBytesAsTheyStand())
        return TextOutA(dc, x, y, bytes, count);
    return TextOutConverted(dc, x, y, bytes, count, big5);
}

int TextOutConverted(HDC dc, int x, int y, const char* bytes, int count, int big5) {
    const UINT codePage = big5 ? kCodePageBig5 : kCodePageGbk;
    // Nothing to draw gives 0, as a failed conversion does, without calling the system.
    if (count <= 0)
        return 0;
    // This first call, with no buffer, only counts the UTF-16 units the bytes become; the second
    // fills a buffer of exactly that size, and that count is what TextOutW draws.
    const int units = MultiByteToWideChar(codePage, MB_PRECOMPOSED, bytes, count, nullptr, 0);
    if (units <= 0)
        return 0;
    std::vector<wchar_t> wide(static_cast<size_t>(units));
    MultiByteToWideChar(codePage, MB_PRECOMPOSED, bytes, count, wide.data(), units);
    return TextOutW(dc, x, y, wide.data(), units);
}
