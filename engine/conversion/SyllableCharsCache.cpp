#include "SyllableCharsCache.h"

std::shared_ptr<SyllableChars> SyllableCharsCache::Find(const std::string& keys,
                                                        const SyllableCharsData& data) {
    if (!(data == m_data)) {
        m_lists.Clear();
        m_data = data;
        return nullptr;
    }
    const std::shared_ptr<SyllableChars>* found = m_lists.Find(keys);
    return found == nullptr ? nullptr : *found;
}

void SyllableCharsCache::Store(const std::string& keys, std::shared_ptr<SyllableChars> chars) {
    m_lists.Store(keys, std::move(chars), 1);
}
