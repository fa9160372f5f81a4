#include "ExchangeSnapshot_win.h"

#include <windows.h>

#include <vector>

#include "ExchangeFileAccess_win.h"
#include "ServerProtocol.h"

namespace {

constexpr size_t kFirstSectionBytes = 1024;
constexpr size_t kMaxSectionBytes = 64 * 1024;  // "str" holds at most a long commit

// The whole section, grown until it fits: a cut read returns its buffer's size less two.
ExchangeSection ReadSectionOnce(const std::string& path) {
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

// The server writes these first, at its start, and never removes them: a section without
// them is not a whole file of the server's.
bool HoldsServerFirstValues(const ExchangeSection& section) {
    return section.Has(kImeKeyHwndMain) && section.Has(kImeKeyInputMode) &&
           section.Has(kImeKeyEnlen);
}

}  // namespace

ExchangeSection ReadExchangeSection(const std::string& path) {
    return ReadExchangeSettled(
        path.c_str(), [&path] { return ReadSectionOnce(path); }, HoldsServerFirstValues);
}

int ExchangeSnapshot::Int(const char* key, int fallback) {
    if (m_path.empty()) {
        return fallback;
    }
    if (!m_isRead) {
        m_section = ReadExchangeSection(m_path);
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
