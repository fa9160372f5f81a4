// The cache key spells everything a typo search reads besides the data: the letters, where
// the separators fall (they rule phrases out) and the generations of the data searched.
#include "TypoSearchCache.h"

std::string TypoSearchCache::CacheKey(const PinyinBuffer& keys, uint64_t indexGeneration,
                                      uint64_t phraseGeneration) {
    std::string key(keys.keys, static_cast<size_t>(keys.length));
    if (keys.markCount > 0) {
        key.push_back('\0');
        key.append(reinterpret_cast<const char*>(keys.marks), static_cast<size_t>(keys.length));
    }
    key.push_back('\0');
    key.append(std::to_string(indexGeneration));
    key.push_back('/');
    key.append(std::to_string(phraseGeneration));
    return key;
}

const std::vector<TypoMatch>* TypoSearchCache::Find(const PinyinBuffer& keys,
                                                    uint64_t indexGeneration,
                                                    uint64_t phraseGeneration) const {
    const auto found = m_finds.find(CacheKey(keys, indexGeneration, phraseGeneration));
    return found == m_finds.end() ? nullptr : &found->second;
}

const std::vector<TypoMatch>& TypoSearchCache::Store(const PinyinBuffer& keys,
                                                     uint64_t indexGeneration,
                                                     uint64_t phraseGeneration,
                                                     std::vector<TypoMatch> finds) {
    std::vector<TypoMatch>& kept = m_finds[CacheKey(keys, indexGeneration, phraseGeneration)];
    kept = std::move(finds);
    return kept;
}
