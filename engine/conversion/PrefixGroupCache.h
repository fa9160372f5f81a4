// The phrases of the index keys that the prefix search groups, kept from one lookup to the
// next. The keys sharing the longest beginning with the typed keys are much the same from
// one keystroke to the next, and between fuzzy variants that differ only later: each key's
// phrases are read out of the index and the phrase texts once. Which of them a search takes
// still depends on its own separators and set of texts already taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationalCache.h"
#include "TypoSearchCache.h"

struct PrefixKeyPhrase {
    uint8_t entry[3];       // the first three bytes of its index entry
    std::string_view text;  // GBK, inside the phrase texts: kept only while the data are
};

// One index key and its phrases in index order.
struct PrefixKeyPhrases {
    std::string keyText;  // cut to what a candidate key holds
    std::vector<PrefixKeyPhrase> phrases;
};

class PrefixGroupCache {
  public:
    // Phrases kept in each generation of keys.
    static constexpr size_t kMaxPhrases = 8192;

    // The key at this offset of the index, read from these data, or null. What was read
    // from other data is dropped.
    const PrefixKeyPhrases* Find(size_t keyOffset, const TypoSearchData& data);
    const PrefixKeyPhrases& Store(size_t keyOffset, PrefixKeyPhrases key);
    void Clear();

  private:
    TypoSearchData m_data;
    GenerationalCache<size_t, PrefixKeyPhrases> m_keys{kMaxPhrases};
};
