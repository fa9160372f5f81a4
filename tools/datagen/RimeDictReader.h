// Reader for Rime dictionary files (*.dict.yaml): a YAML header between "---" and "...",
// then rows "text<TAB>code[<TAB>weight]"; '#' starts a comment line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zlt::datagen {

struct RimeDictRow {
    std::string text;  // UTF-8
    std::string code;  // e.g. "lai zi bei jing" or a stroke string "hspn"
    std::uint64_t weight = 0;
    bool hasWeight = false;
    std::size_t line = 0;  // 1-based line number in the file
};

// Rows in file order. A row without text or code, or with a weight that is not a whole
// number, is skipped and its line number goes to `badLines`.
std::vector<RimeDictRow> ReadRimeDict(std::string_view text, std::vector<std::size_t>* badLines);

}  // namespace zlt::datagen
