// Writers of the exchange file. Keys and section come from the protocol header that the text
// service reads them with, so the two ends name the same keys.
#include "ImeExchangeFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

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

// The text service writes some keys as well, and only ever puts them back to their reset:
// "Emit" and "RetVal" to 0 once it fetched emitted text, "Enlen" to 0 when it drops stale
// input. So such a key holds either what this side wrote last or the reset.
bool IsResetByTextService(const std::string& key) {
    return key == kImeKeyEmit || key == kImeKeyRetVal || key == kImeKeyEnlen;
}
constexpr char kTextServiceReset[] = "0";

// "Emit" the text service resets after every fetch, so a reset this side writes is mostly in
// the file already and a read saves the write. "Enlen" it resets only when it drops stale
// input: a read would mostly find this side's last length and the write would follow anyway
// (a write costs the system more than a read, but a read and a write cost more still).
bool IsResetMostlyMissing(const std::string& key) {
    return key == kImeKeyEnlen;
}

// "str" the text service removes each time it fetched the text, so what this side wrote last
// is as good as gone: the same text committed twice must reach the file twice.
bool IsRemovedByTextService(const std::string& key) {
    return key == kImeKeyStr;
}

// Read back where a missing value must be told from every value this side writes.
constexpr char kMissing[] = "<missing>";
constexpr uint32_t kCompareBufferSize = 4096;

}  // namespace

bool ImeExchangeFile::WriteThrough(const std::string& key, const std::string& value) const {
    const bool written =
        m_api->WriteString(m_path.c_str(), kExchangeSection, key.c_str(), value.c_str());
    if (written) {
        m_written[key] = value;
    } else {
        m_written.erase(key);
    }
    return written;
}

bool ImeExchangeFile::WriteValue(const char* key, const char* value) const {
    if (!HasPath()) {
        return false;
    }
    if (!m_isGathering) {
        return WriteThrough(key, value);
    }
    for (auto& [gatheredKey, gatheredValue] : m_gathered) {
        if (gatheredKey == key) {
            gatheredValue = value;
            return true;
        }
    }
    m_gathered.emplace_back(key, value);
    return true;
}

std::string ImeExchangeFile::ReadFromFile(const std::string& key) const {
    return m_api->ReadString(m_path.c_str(), kExchangeSection, key.c_str(), kMissing,
                             kCompareBufferSize);
}

bool ImeExchangeFile::IsResetValueInFile(const std::string& key,
                                         const std::string& value,
                                         const std::string* lastWritten) const {
    if (lastWritten != nullptr && *lastWritten == kTextServiceReset) {
        return value == kTextServiceReset;  // the file holds the reset either way
    }
    if (lastWritten != nullptr && value != *lastWritten && value != kTextServiceReset) {
        return false;  // the file holds neither
    }
    if (lastWritten != nullptr && value != *lastWritten && IsResetMostlyMissing(key)) {
        return false;  // written rather than looked for: writing the reset again is harmless
    }
    return ReadFromFile(key) == value;
}

void ImeExchangeFile::Flush() {
    m_isGathering = false;
    if (m_gathered.empty()) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> gathered;
    gathered.swap(m_gathered);
    // Every key message writes "RetVal", so from the first one on the file holds it; when it
    // does not, the file was removed or replaced and holds none of the remembered values.
    const std::string retVal = ReadFromFile(kImeKeyRetVal);
    if (retVal == kMissing) {
        m_written.clear();
    }
    for (const auto& [key, value] : gathered) {
        const auto written = m_written.find(key);
        const bool isKnown = written != m_written.end();
        bool isInFile = false;
        if (key == kImeKeyRetVal) {
            isInFile = retVal == value;
        } else if (IsRemovedByTextService(key)) {
            isInFile = false;
        } else if (IsResetByTextService(key)) {
            isInFile = IsResetValueInFile(key, value, isKnown ? &written->second : nullptr);
        } else {
            isInFile = isKnown && written->second == value;
        }
        if (isInFile) {
            m_written[key] = value;  // found in the file: as good as written
        } else {
            WriteThrough(key, value);
        }
    }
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
    for (const auto& [key, value] : m_gathered) {
        if (key == kImeKeyMenuUp) {
            return std::atoi(value.c_str());
        }
    }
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
