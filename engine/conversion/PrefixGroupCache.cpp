#include "PrefixGroupCache.h"

const PrefixKeyPhrases* PrefixGroupCache::Find(size_t keyOffset, const TypoSearchData& data) {
    if (data != m_data) {
        Clear();
        m_data = data;
        return nullptr;
    }
    const auto found = m_keys.find(keyOffset);
    return found == m_keys.end() ? nullptr : &found->second;
}

const PrefixKeyPhrases& PrefixGroupCache::Store(size_t keyOffset, PrefixKeyPhrases key) {
    if (m_phraseCount + key.phrases.size() > kMaxPhrases) {
        Clear();
    }
    m_phraseCount += key.phrases.size();
    PrefixKeyPhrases& kept = m_keys[keyOffset];
    kept = std::move(key);
    return kept;
}

void PrefixGroupCache::Clear() {
    m_keys.clear();
    m_phraseCount = 0;
}
