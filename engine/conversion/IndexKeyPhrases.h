// One key of the pinyin index with its phrases, as the prefix search reads it to build a
// group. It is read afresh each time, into storage the search reuses: keeping the keys read
// from one lookup to the next cost more (storing them, finding them, the memory they held)
// than reading a key's entries again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PrefixKeyPhrase {
    uint8_t entry[3];       // the first three bytes of its index entry
    std::string_view text;  // GBK, inside the phrase texts
};

// One index key and its phrases in index order.
struct PrefixKeyPhrases {
    std::string keyText;  // cut to what a candidate key holds
    std::vector<PrefixKeyPhrase> phrases;
};
