/*
 * Converts GBK bytes (code page 936) to a wide string in two passes: the first call measures the
 * output and the second fills it.
 */
#include <windows.h>

#include "ServerLink.h"

namespace {
constexpr UINT kGbkCodePage = 936;
}

std::wstring GbkToWide(const char* text, int length) {
    // The length is explicit, so the input needs no terminating NUL. A null pointer, a zero or
    // negative length, or a failed measurement gives an empty string.
    if (text == nullptr || length <= 0) {
        return {};
    }
    const int units = MultiByteToWideChar(kGbkCodePage, MB_PRECOMPOSED, text, length, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    const int written =
        MultiByteToWideChar(kGbkCodePage, MB_PRECOMPOSED, text, length, wide.data(), units);
    // If the filling call fails, the string is emptied rather than returned full of zero units.
    wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return wide;
}
