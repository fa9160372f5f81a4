#include "SyllableCharsCache.h"

std::shared_ptr<SyllableChars> SyllableCharsCache::Find(const std::string& keys,
                                                        const SyllableCharsData& data) {
    if (!(data == m_data)) {
        m_lists.clear();
        m_data = data;
        return nullptr;
    }
    const auto found = m_lists.find(keys);
    return found == m_lists.end() ? nullptr : found->second;
}

void SyllableCharsCache::Store(const std::string& keys, std::shared_ptr<SyllableChars> chars) {
    if (m_lists.size() >= kMaxSyllables) {
        m_lists.clear();
    }
    m_lists[keys] = std::move(chars);
}
