#include "ExchangeTextRead_win.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "ExchangeText.h"
#include "ServerProtocol.h"

namespace {

constexpr size_t kFirstReadBytes = 512;
constexpr size_t kMaxReadBytes = 64 * 1024;

}  // namespace

std::string ReadExchangeText(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return {};  // the profile functions would read win.ini
    }
    // The profile function cuts a value to the buffer (returning its size less one): the
    // buffer grows until the whole value fits.
    std::vector<char> buffer(kFirstReadBytes);
    DWORD read = 0;
    for (;;) {
        read = GetPrivateProfileStringA(kExchangeSection, kImeKeyStr, "", buffer.data(),
                                        static_cast<DWORD>(buffer.size()), path);
        if (read + 1 < buffer.size() || buffer.size() >= kMaxReadBytes) {
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const bool isCut = read + 1 >= buffer.size();
    return UnmarkServerText(std::string_view(buffer.data(), read), isCut);
}
