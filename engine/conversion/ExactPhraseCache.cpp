#include "ExactPhraseCache.h"

const ExactKeyPhrases* ExactPhraseCache::Find(const PinyinBuffer& keys,
                                              const TypoSearchData& data) const {
    if (data != m_data) {
        return nullptr;
    }
    const auto found = m_lookups.find(TypoSearchCache::CacheKey(keys));
    return found == m_lookups.end() ? nullptr : &found->second;
}

const ExactKeyPhrases& ExactPhraseCache::Store(const PinyinBuffer& keys,
                                               const TypoSearchData& data,
                                               ExactKeyPhrases found) {
    if (data != m_data || m_phraseCount + found.phrases.size() > kMaxPhrases) {
        Clear();
        m_data = data;
    }
    m_phraseCount += found.phrases.size();
    ExactKeyPhrases& kept = m_lookups[TypoSearchCache::CacheKey(keys)];
    kept = std::move(found);
    return kept;
}

void ExactPhraseCache::Clear() {
    m_lookups.clear();
    m_phraseCount = 0;
}
