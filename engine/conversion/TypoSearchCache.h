// The typo-tolerant phrase search's finds, kept from one lookup to the next. Each search
// scans a whole neighbourhood of the index, and the same leading keys are searched again and
// again: by the backward walk of every fuzzy variant that differs only later, and by every
// keystroke that adds a letter to the keys of the last one. Only the finds are kept; which of
// them a search takes still depends on its own set of texts already taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CandidateRecord.h"
#include "GenerationalCache.h"
#include "PinyinBuffer.h"

// One phrase whose index key lies within the typo tolerance of the searched keys.
struct TypoMatch {
    CandidateRecord record;
    std::string text;  // GBK
};

// Which contents of the index and the phrase texts a search read: the finds copy index
// entries (with their frequencies) and phrase texts, so a replaced buffer or an edit in place
// (a promotion rewrites frequencies) makes them stale.
struct TypoSearchData {
    uint64_t indexGeneration = 0;
    uint64_t indexEdits = 0;
    uint64_t phraseGeneration = 0;
    uint64_t phraseEdits = 0;

    bool operator==(const TypoSearchData&) const = default;
};

class TypoSearchCache {
  public:
    // Searches (and finds) kept in each generation. Most searches find nothing: a long input
    // with every fuzzy pair on searches about 500 leading key strings, and keeping them all
    // saves its keys a rescan each.
    static constexpr size_t kMaxSearches = 1024;

    // The finds of the keys (letters and separators) over these data, or null when they
    // were not searched yet. Valid until the next Find, Store or Clear.
    const std::vector<TypoMatch>* Find(const PinyinBuffer& keys, const TypoSearchData& data);
    // Keeps the finds of the keys and returns the kept copy.
    const std::vector<TypoMatch>& Store(const PinyinBuffer& keys, const TypoSearchData& data,
                                        std::vector<TypoMatch> finds);
    void Clear() { m_finds.Clear(); }
    size_t Size() const { return m_finds.Size(); }

    // Writes into `key` the letters and where the separators fall: what a search reads
    // besides the data. The callers keep the string, so that its room serves every lookup.
    static void WriteCacheKey(const PinyinBuffer& keys, std::string& key);

  private:
    std::string m_lookupKey;  // the key of the last Find or Store

    TypoSearchData m_data;  // what the kept finds were read from
    GenerationalCache<std::string, std::vector<TypoMatch>> m_finds{kMaxSearches};
};
