// Reader for the Unihan database files (Unicode's "U+XXXX<TAB>field<TAB>value" lines): keeps
// the readings, GB2312 membership, the 2013 standard-list index and the variant links.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PinyinSpelling.h"

namespace zlt::datagen {

struct UnihanChar {
    // Readings per field, in the field's order (kMandarin's first value is the mainland one).
    std::vector<TonedSyllable> mandarin;
    std::vector<TonedSyllable> tghz2013;
    std::vector<TonedSyllable> xhc1983;
    std::vector<TonedSyllable> hanyuPinyin;
    bool inGb2312 = false;
    std::uint32_t tghIndex = 0;  // place in the 2013 standard list (1-8105), 0 when absent
    std::vector<char32_t> simplifiedVariants;
    std::vector<char32_t> traditionalVariants;
    std::vector<char32_t> semanticVariants;
    std::vector<char32_t> zVariants;
};

using UnihanData = std::unordered_map<char32_t, UnihanChar>;

// Adds the kept fields of one Unihan file to `data`; other fields are skipped. The numbers of
// malformed lines of kept fields go to `badLines`.
void ReadUnihan(std::string_view text, UnihanData* data, std::vector<std::size_t>* badLines);

}  // namespace zlt::datagen
