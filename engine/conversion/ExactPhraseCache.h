// The phrases filed under exactly the first keys of the input, kept from one lookup to the
// next. The backward walk asks for them at every position that is no syllable, in every
// fuzzy variant and on every keystroke, and the positions before the last key are the same
// as a keystroke before. Which of them a search takes still depends on its own set of texts
// already taken. The texts are views into the phrase texts, valid while the data are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationalCache.h"
#include "PinyinBuffer.h"
#include "TypoSearchCache.h"

struct ExactKeyPhrase {
    uint8_t entry[3];       // the first three bytes of its index entry
    std::string_view text;  // GBK, inside the phrase texts
};

// One lookup: the key its candidates carry and its phrases in index order.
struct ExactKeyPhrases {
    std::string pinyinKey;
    std::vector<ExactKeyPhrase> phrases;
};

class ExactPhraseCache {
  public:
    // Phrases kept in each generation of lookups.
    static constexpr size_t kMaxPhrases = 32768;

    // The lookup of the keys (letters and separators) over these data, or null. Valid until
    // the next Find, Store or Clear.
    const ExactKeyPhrases* Find(const PinyinBuffer& keys, const TypoSearchData& data);
    // Keeps the lookup, dropping what was read from other data, and returns the kept copy.
    const ExactKeyPhrases& Store(const PinyinBuffer& keys, const TypoSearchData& data,
                                 ExactKeyPhrases found);
    void Clear();

  private:
    TypoSearchData m_data;
    std::string m_lookupKey;  // the key of the last Find or Store, its room kept
    GenerationalCache<std::string, ExactKeyPhrases> m_lookups{kMaxPhrases};
};
