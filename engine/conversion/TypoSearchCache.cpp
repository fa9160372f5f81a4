// The cache key spells everything a typo search reads besides the data: the letters and
// where the separators fall (they rule phrases out). Finds of other data are dropped.
#include "TypoSearchCache.h"

void TypoSearchCache::WriteCacheKey(const PinyinBuffer& keys, std::string& key) {
    key.assign(keys.keys, static_cast<size_t>(keys.length));
    if (keys.markCount > 0) {
        key.push_back('\0');
        key.append(reinterpret_cast<const char*>(keys.marks), static_cast<size_t>(keys.length));
    }
}

const std::vector<TypoMatch>* TypoSearchCache::Find(const PinyinBuffer& keys,
                                                    const TypoSearchData& data) {
    if (data != m_data) {
        return nullptr;
    }
    WriteCacheKey(keys, m_lookupKey);
    return m_finds.Find(m_lookupKey);
}

const std::vector<TypoMatch>& TypoSearchCache::Store(const PinyinBuffer& keys,
                                                     const TypoSearchData& data,
                                                     std::vector<TypoMatch> finds) {
    if (data != m_data) {
        m_finds.Clear();
        m_data = data;
    }
    const size_t weight = 1 + finds.size();
    WriteCacheKey(keys, m_lookupKey);
    return m_finds.Store(m_lookupKey, std::move(finds), weight);
}
