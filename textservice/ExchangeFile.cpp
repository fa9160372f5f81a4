// The service's reads and writes of the exchange file, section "IME". Without a known path
// every read gives its default: the profile functions would otherwise fall back to win.ini.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ExchangeText.h"
#include "ServerLink.h"
#include "SharedLinkData.h"

namespace {

constexpr size_t kFirstReadBytes = 512;
constexpr size_t kMaxReadBytes = 64 * 1024;

int ReadInt(const char* key, int fallback) {
    const char* path = ExchangeFilePath();
    return path != nullptr
               ? static_cast<int>(GetPrivateProfileIntA(kExchangeSection, key, fallback, path))
               : fallback;
}

void WriteText(const char* key, const char* value) {
    if (const char* path = ExchangeFilePath()) {
        WritePrivateProfileStringA(kExchangeSection, key, value, path);
    }
}

}  // namespace

const char* ExchangeFilePath() {
    const char* path = ExchangePathOfProcess();
    return path[0] != '\0' ? path : nullptr;
}

int ReadImeInputMode() {
    return ReadInt(kImeKeyInputMode, kInputModeChinese);
}

int ReadImeEnlen() {
    return ReadInt(kImeKeyEnlen, 0);
}

int ReadImeEmit() {
    return ReadInt(kImeKeyEmit, 0);
}

void ResetImeEmit() {
    WriteText(kImeKeyEmit, "0");
}

void ResetImeRetVal() {
    WriteText(kImeKeyRetVal, "0");
}

void WriteImeEnlen(int value) {
    WriteText(kImeKeyEnlen, std::to_string(value).c_str());
}

void EraseImeStr() {
    WriteText(kImeKeyStr, nullptr);  // a null value removes the key
}

void WriteImeCapslock(int value) {
    WriteText(kImeKeyCapslock, value != 0 ? "1" : "0");
}

void ReadImeStr(FetchedText& text) {
    text.clear();
    const char* path = ExchangeFilePath();
    if (path == nullptr) {
        return;
    }
    // The profile function cuts a value to the buffer (returning its size less one): the
    // buffer grows until the whole value fits, up to a bound no commit comes near.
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
    int length = TrimServerText(buffer.data(), read, buffer.size());
    if (read + 1 >= buffer.size()) {
        length = WholeGbkLength(buffer.data(), length);  // cut: keep whole characters only
    }
    text.assign(buffer.data(), static_cast<size_t>(length));
    EraseImeStr();
}
