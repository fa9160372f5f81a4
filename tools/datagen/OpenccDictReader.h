// Reader for OpenCC dictionaries in their text form ("key<TAB>value value ...", the usual
// value first). Debian ships them only compiled (.ocd2); DumpOpenccDict turns one into text
// with OpenCC's own opencc_dict tool.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zlt::datagen {

struct OpenccEntry {
    std::u32string key;
    std::vector<std::u32string> values;  // the usual form first
};

// Entries in file order; lines without a key or values go to `badLines`.
std::vector<OpenccEntry> ReadOpenccDict(std::string_view text, std::vector<std::size_t>* badLines);

// Key -> values, for single-character dictionaries such as STCharacters and TWVariants.
std::unordered_map<char32_t, std::vector<char32_t>> CharacterMapOf(
    const std::vector<OpenccEntry>& entries);

// Runs `tool` (opencc_dict) to write the compiled dictionary at `ocd2Path` as text.
bool DumpOpenccDict(const std::string& tool, const std::string& ocd2Path, std::string* text,
                    std::string* error);

}  // namespace zlt::datagen
