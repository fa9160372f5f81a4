// The service's reads and writes of the exchange file, section "IME". Without a known path
// every read gives its default: the profile functions would otherwise fall back to win.ini.
#include <windows.h>

#include <string>

#include "ExchangeFileAccess_win.h"
#include "ExchangeSnapshot_win.h"
#include "ExchangeTextRead_win.h"
#include "ServerLink.h"
#include "SharedLinkData.h"

namespace {

int ReadInt(const char* key, int fallback) {
    const char* path = ExchangeFilePath();
    return path != nullptr ? ReadExchangeSection(path).Int(key, fallback) : fallback;
}

void WriteText(const char* key, const char* value) {
    if (const char* path = ExchangeFilePath()) {
        WriteExchangeValue(path, key, value);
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
    text = ReadExchangeText(ExchangeFilePath());
    EraseImeStr();
}
