// The cache key spells everything a typo search reads besides the data: the letters, where
// the separators fall (they rule phrases out) and which contents of the data were searched.
#include "TypoSearchCache.h"

std::string TypoSearchCache::CacheKey(const PinyinBuffer& keys, const TypoSearchData& data) {
    std::string key(keys.keys, static_cast<size_t>(keys.length));
    if (keys.markCount > 0) {
        key.push_back('\0');
        key.append(reinterpret_cast<const char*>(keys.marks), static_cast<size_t>(keys.length));
    }
    for (uint64_t stamp : {data.indexGeneration, data.indexEdits, data.phraseGeneration,
                           data.phraseEdits}) {
        key.push_back('\0');
        key.append(std::to_string(stamp));
    }
    return key;
}

const std::vector<TypoMatch>* TypoSearchCache::Find(const PinyinBuffer& keys,
                                                    const TypoSearchData& data) const {
    const auto found = m_finds.find(CacheKey(keys, data));
    return found == m_finds.end() ? nullptr : &found->second;
}

const std::vector<TypoMatch>& TypoSearchCache::Store(const PinyinBuffer& keys,
                                                     const TypoSearchData& data,
                                                     std::vector<TypoMatch> finds) {
    if (m_finds.size() >= kMaxSearches) {
        m_finds.clear();
    }
    std::vector<TypoMatch>& kept = m_finds[CacheKey(keys, data)];
    kept = std::move(finds);
    return kept;
}
