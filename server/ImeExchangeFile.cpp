// Writers of the exchange file. Keys and section come from the protocol header that the text
// service reads them with, so the two ends name the same keys.
#include "ImeExchangeFile.h"

#include <cinttypes>
#include <cstdio>

#include "ExchangeText.h"

void ImeExchangeFile::InitPath(const std::string& serverFolder) {
    if (m_isPathBuilt) {
        return;
    }
    m_isPathBuilt = true;
    const std::string path = serverFolder + kExchangeFileName;
    if (path.size() < kExchangePathLimit) {
        m_path = path;
    }
}

namespace {

// The text service sets these two back to "0" before each key message, so a value other than
// "0" that this side wrote before may no longer be in the file.
bool IsResetByTextService(const std::string& key) {
    return key == kImeKeyEmit || key == kImeKeyRetVal;
}

}  // namespace

bool ImeExchangeFile::IsInFile(const char* key, const std::string& value) const {
    const auto written = m_written.find(key);
    return written != m_written.end() && written->second == value &&
           (value == "0" || !IsResetByTextService(key));
}

bool ImeExchangeFile::WriteValue(const char* key, const char* value) const {
    if (!HasPath()) {
        return false;
    }
    if (IsInFile(key, value)) {
        return true;
    }
    if (!m_api->WriteString(m_path.c_str(), kExchangeSection, key, value)) {
        m_written.erase(key);
        return false;
    }
    m_written[key] = value;
    return true;
}

void ImeExchangeFile::WriteInt(const char* key, int value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteValue(key, text);
}

void ImeExchangeFile::WriteHwndMain(intptr_t window) const {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIdPTR, window);
    WriteValue(kImeKeyHwndMain, text);
}

bool ImeExchangeFile::WriteStr(const char* text, int length) const {
    return WriteValue(kImeKeyStr, MarkServerText(text, length).c_str());
}

int ImeExchangeFile::ReadMenuUp() const {
    return HasPath() ? m_api->ReadInt(m_path.c_str(), kExchangeSection, kImeKeyMenuUp, 0) : 0;
}

int ImeExchangeFile::InitImeDat(int what,
                                const std::string& serverFolder,
                                int isChineseMode,
                                intptr_t barWindow) {
    if (what == 1) {
        m_isInitialised = false;
        m_written.clear();  // a new run writes every value anew
        return 1;
    }
    if (what != 0 || m_isInitialised) {
        return 1;
    }
    InitPath(serverFolder);
    WriteInputMode(isChineseMode != 0 ? 1 : 0);
    WriteMenuUp(0);
    WriteEnlen(0);
    WriteHwndMain(barWindow);
    m_isInitialised = true;
    return 1;
}
