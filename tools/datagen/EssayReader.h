// Reader for the Rime essay word-frequency list: lines "text<TAB>weight", traditional script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zlt::datagen {

struct EssayEntry {
    std::string text;  // UTF-8
    std::uint64_t weight = 0;
};

// Entries in file order; malformed lines are skipped and their numbers go to `badLines`.
std::vector<EssayEntry> ReadEssay(std::string_view text, std::vector<std::size_t>* badLines);

}  // namespace zlt::datagen
