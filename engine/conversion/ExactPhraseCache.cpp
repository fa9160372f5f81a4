#include "ExactPhraseCache.h"

const ExactKeyPhrases* ExactPhraseCache::Find(const PinyinBuffer& keys,
                                              const TypoSearchData& data) {
    if (data != m_data) {
        return nullptr;
    }
    return m_lookups.Find(TypoSearchCache::CacheKey(keys));
}

const ExactKeyPhrases& ExactPhraseCache::Store(const PinyinBuffer& keys,
                                               const TypoSearchData& data,
                                               ExactKeyPhrases found) {
    if (data != m_data) {
        Clear();
        m_data = data;
    }
    const size_t weight = 1 + found.phrases.size();
    return m_lookups.Store(TypoSearchCache::CacheKey(keys), std::move(found), weight);
}

void ExactPhraseCache::Clear() {
    m_lookups.Clear();
}
