// The service's reads and writes of the exchange file, section "IME". Without a known path
// every read gives its default: the profile functions would otherwise fall back to win.ini.
#include <windows.h>

#include <cstring>

#include "ExchangeText.h"
#include "ServerLink.h"
#include "SharedLinkData.h"

namespace {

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

void WriteImeCapslock(int value) {
    WriteText(kImeKeyCapslock, value != 0 ? "1" : "0");
}

int ReadImeStr(FetchedTextBuffer& text) {
    text[0] = '\0';
    const char* path = ExchangeFilePath();
    if (path == nullptr) {
        return 0;
    }
    // The profile function cuts an over-long value to the buffer and terminates it.
    const DWORD read =
        GetPrivateProfileStringA(kExchangeSection, kImeKeyStr, "", text, sizeof text, path);
    int length = TrimServerText(text, read, sizeof text);
    if (read + 1 >= sizeof text) {
        length = WholeGbkLength(text, length);  // cut: keep whole characters only
        text[length] = '\0';
    }
    return length;
}
