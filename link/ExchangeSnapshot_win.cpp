#include "ExchangeSnapshot_win.h"

#include <windows.h>

#include <vector>

#include "ServerProtocol.h"

namespace {

constexpr size_t kFirstSectionBytes = 1024;
constexpr size_t kMaxSectionBytes = 64 * 1024;  // "str" holds at most a long commit

// The whole section, grown until it fits: a cut read returns its buffer's size less two.
ExchangeSection ReadSection(const std::string& path) {
    std::vector<char> buffer(kFirstSectionBytes);
    DWORD read = 0;
    for (;;) {
        read = GetPrivateProfileSectionA(kExchangeSection, buffer.data(),
                                         static_cast<DWORD>(buffer.size()), path.c_str());
        if (read + 2 < buffer.size() || buffer.size() >= kMaxSectionBytes) {
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return ExchangeSection::Parse(buffer.data(), read);
}

}  // namespace

int ExchangeSnapshot::Int(const char* key, int fallback) {
    if (m_path.empty()) {
        return fallback;
    }
    if (!m_isRead) {
        m_section = ReadSection(m_path);
        m_isRead = true;
    }
    return m_section.Int(key, fallback);
}

void KeystrokeExchange::BeginTest(const char* path,
                                  uint32_t vk,
                                  uint32_t keyData,
                                  bool isKeyDown) {
    m_values = ExchangeSnapshot(path);
    m_tested = {vk, keyData, isKeyDown};
    m_isTested = true;
}

void KeystrokeExchange::EndTest(bool eaten) {
    if (!eaten) {
        m_values.Forget();
        m_isTested = false;
    }
}

void KeystrokeExchange::BeginHandler(const char* path,
                                     uint32_t vk,
                                     uint32_t keyData,
                                     bool isKeyDown) {
    if (!m_isTested || !(m_tested == Identity{vk, keyData, isKeyDown})) {
        m_values = ExchangeSnapshot(path);
    }
    m_isTested = false;
}

void KeystrokeExchange::EndHandler() {
    m_values.Forget();
    m_isTested = false;
}
