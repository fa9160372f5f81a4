// The service's reads and writes of the exchange file, section "IME". Without a known path
// every read gives its default: the profile functions would otherwise fall back to win.ini.
#include <windows.h>

#include <cstring>

#include "ServerLink.h"
#include "ServerText.h"
#include "SharedLinkData.h"

namespace {

constexpr char kSection[] = "IME";

int ReadInt(const char* key, int fallback) {
    const char* path = ExchangeFilePath();
    return path != nullptr ? static_cast<int>(GetPrivateProfileIntA(kSection, key, fallback, path))
                           : fallback;
}

void WriteText(const char* key, const char* value) {
    if (const char* path = ExchangeFilePath()) {
        WritePrivateProfileStringA(kSection, key, value, path);
    }
}

}  // namespace

const char* ExchangeFilePath() {
    SetupLinkPaths();
    const char* path = LinkData().exchangePath;
    return path[0] != '\0' ? path : nullptr;
}

int ReadImeInputMode() {
    return ReadInt("InputMode", kInputModeChinese);
}

int ReadImeEnlen() {
    return ReadInt("Enlen", 0);
}

int ReadImeEmit() {
    return ReadInt("Emit", 0);
}

void ResetImeEmit() {
    WriteText("Emit", "0");
}

void ResetImeRetVal() {
    WriteText("RetVal", "0");
}

void WriteImeCapslock(int value) {
    WriteText("Capslock", value != 0 ? "1" : "0");
}

int ReadImeStr(FetchedTextBuffer& text) {
    text[0] = '\0';
    const char* path = ExchangeFilePath();
    if (path == nullptr) {
        return 0;
    }
    // The profile function cuts an over-long value to the buffer and terminates it.
    const DWORD read = GetPrivateProfileStringA(kSection, "str", "", text, sizeof text, path);
    int length = TrimServerText(text, read, sizeof text);
    if (read + 1 >= sizeof text) {
        length = WholeGbkLength(text, length);  // cut: keep whole characters only
        text[length] = '\0';
    }
    return length;
}
