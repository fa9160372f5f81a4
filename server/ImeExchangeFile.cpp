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

bool ImeExchangeFile::WriteValue(const char* key, const char* value) const {
    return HasPath() && m_api->WriteString(m_path.c_str(), kExchangeSection, key, value);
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
