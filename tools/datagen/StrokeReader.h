// Reader for the Rime stroke dictionary (stroke.dict.yaml): rows "character<TAB>strokes" with
// the five stroke classes written h s p n z.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zlt::datagen {

// Stroke classes 0-4: horizontal, vertical, left-falling, dot or right-falling, turning.
using StrokeSequence = std::vector<std::uint8_t>;

// One sequence per character. Where a character has several rows the last one wins: the file
// lists the mainland stroke order after the others. Rows that are not one character with
// stroke letters go to `badLines`.
std::unordered_map<char32_t, StrokeSequence> ReadStrokeSequences(
    std::string_view text, std::vector<std::size_t>* badLines);

}  // namespace zlt::datagen
