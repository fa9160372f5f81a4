/*
 * Caches exact-key phrase lookups by their written key for one set of typo search data: Find
 * misses under other data, and Store under other data empties the cache first.
 */
#include "ExactPhraseCache.h"

const ExactKeyPhrases* ExactPhraseCache::Find(const PinyinBuffer& keys,
                                              const TypoSearchData& data) {
    if (data != m_data) {
        return nullptr;
    }
    TypoSearchCache::WriteCacheKey(keys, m_lookupKey);
    return m_lookups.Find(m_lookupKey);
}

const ExactKeyPhrases& ExactPhraseCache::Store(const PinyinBuffer& keys,
                                               const TypoSearchData& data,
                                               ExactKeyPhrases found) {
    if (data != m_data) {
        Clear();
        m_data = data;
    }
    // One per phrase plus one, so an empty lookup still counts: three phrases weigh 4 of a
    // generation's kMaxPhrases.
    const size_t weight = 1 + found.phrases.size();
    TypoSearchCache::WriteCacheKey(keys, m_lookupKey);
    return m_lookups.Store(m_lookupKey, std::move(found), weight);
}

void ExactPhraseCache::Clear() {
    m_lookups.Clear();
}
