// The typo-tolerant phrase search's finds, kept for the time of one lookup: the backward
// walks of the fuzzy variants search the same leading keys again and again (every variant
// that differs only later shares them), and each search scans a whole neighbourhood of the
// index. Only the finds are kept; which of them a search takes still depends on its own
// set of texts already taken.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "CandidateRecord.h"
#include "PinyinBuffer.h"

// One phrase whose index key lies within the typo tolerance of the searched keys.
struct TypoMatch {
    CandidateRecord record;
    std::string text;  // GBK
};

class TypoSearchCache {
  public:
    // Finds are kept only between Open and Close, which bracket one lookup, so that no find
    // outlives a change of the index or of the phrase data (frequencies are rewritten in
    // place, under the same generation). Both forget every find.
    void Open() {
        m_finds.clear();
        m_isOpen = true;
    }
    void Close() {
        m_finds.clear();
        m_isOpen = false;
    }
    bool IsOpen() const { return m_isOpen; }

    // The finds of the keys (letters and separators) over the data of these generations, or
    // null when they were not searched yet.
    const std::vector<TypoMatch>* Find(const PinyinBuffer& keys, uint64_t indexGeneration,
                                       uint64_t phraseGeneration) const;
    // Keeps the finds of the keys and returns the kept copy; only while open.
    const std::vector<TypoMatch>& Store(const PinyinBuffer& keys, uint64_t indexGeneration,
                                        uint64_t phraseGeneration, std::vector<TypoMatch> finds);

  private:
    static std::string CacheKey(const PinyinBuffer& keys, uint64_t indexGeneration,
                                uint64_t phraseGeneration);

    std::unordered_map<std::string, std::vector<TypoMatch>> m_finds;
    bool m_isOpen = false;
};

// Opens the cache for the time of one lookup.
class TypoSearchCacheScope {
  public:
    explicit TypoSearchCacheScope(TypoSearchCache& cache) : m_cache(cache) { m_cache.Open(); }
    ~TypoSearchCacheScope() { m_cache.Close(); }
    TypoSearchCacheScope(const TypoSearchCacheScope&) = delete;
    TypoSearchCacheScope& operator=(const TypoSearchCacheScope&) = delete;

  private:
    TypoSearchCache& m_cache;
};
