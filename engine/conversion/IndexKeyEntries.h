// One key of the pinyin index and where its phrase entries lie, as the prefix search reads
// it to build a group. It is read afresh each time, and the phrase texts are read while the
// group is built: keeping the keys read from one lookup to the next cost more (storing them,
// finding them, the memory they held) than reading a key's entries again, and so did listing
// a key's phrases before the group took them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct IndexKeyEntries {
    std::string_view keyText;        // inside the index, cut to what a candidate key holds
    const uint8_t* first = nullptr;  // the key's first index entry
    size_t count = 0;
    size_t width = 0;  // bytes per entry
};
