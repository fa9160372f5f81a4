/*
 * Keeps each index key's phrases by key offset, and drops all of them whenever the search data
 * change.
 */
#include "PrefixGroupCache.h"

const PrefixKeyPhrases* PrefixGroupCache::Find(size_t keyOffset, const TypoSearchData& data) {
    if (data != m_data) {
        Clear();
        m_data = data;
        return nullptr;
    }
    return m_keys.Find(keyOffset);
}

const PrefixKeyPhrases& PrefixGroupCache::Store(size_t keyOffset, PrefixKeyPhrases key) {
    // One for the key and one per phrase.
    const size_t weight = 1 + key.phrases.size();
    return m_keys.Store(keyOffset, std::move(key), weight);
}

void PrefixGroupCache::Clear() {
    m_keys.Clear();
}
