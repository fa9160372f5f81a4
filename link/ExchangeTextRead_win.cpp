#include "ExchangeTextRead_win.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "ExchangeFileAccess_win.h"
#include "ExchangeText.h"
#include "ServerProtocol.h"

namespace {

constexpr size_t kFirstReadBytes = 512;
constexpr size_t kMaxReadBytes = 64 * 1024;
// Read for a missing value: a stored value is printable ASCII (ExchangeText.h), never this.
constexpr char kMissing[] = "\x01";

struct StoredValue {
    std::vector<char> bytes;
    DWORD length = 0;
    bool IsMissing() const { return std::string_view(bytes.data(), length) == kMissing; }
};

// The profile function cuts a value to the buffer (returning its size less one): the buffer
// grows until the whole value fits.
StoredValue ReadStoredValue(const char* path) {
    StoredValue value;
    value.bytes.resize(kFirstReadBytes);
    for (;;) {
        value.length =
            GetPrivateProfileStringA(kExchangeSection, kImeKeyStr, kMissing, value.bytes.data(),
                                     static_cast<DWORD>(value.bytes.size()), path);
        if (value.length + 1 < value.bytes.size() || value.bytes.size() >= kMaxReadBytes) {
            return value;
        }
        value.bytes.resize(value.bytes.size() * 2);
    }
}

}  // namespace

std::string ReadExchangeText(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return {};  // the profile functions would read win.ini
    }
    // The text is read when the server told that it wrote some: a missing one is looked for
    // once more, past a rewrite.
    const StoredValue value = ReadExchangeSettled(
        path, [path] { return ReadStoredValue(path); },
        [](const StoredValue& read) { return !read.IsMissing(); });
    if (value.IsMissing()) {
        return {};
    }
    const bool isCut = value.length + 1 >= value.bytes.size();
    return UnmarkServerText(std::string_view(value.bytes.data(), value.length), isCut);
}
