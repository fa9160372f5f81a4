// Pinyin as the sources write it (tone marks, ü) turned into the engine's spelling: toneless
// lower-case letters with v for ü (but lue/nue) and the tone as a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zlt::datagen {

constexpr std::uint8_t kNeutralTone = 5;

struct TonedSyllable {
    std::string syllable;  // toneless, engine spelling
    std::uint8_t tone = kNeutralTone;  // 1-4, 5 for the neutral tone

    bool operator==(const TonedSyllable&) const = default;
};

// Parses one syllable with tone marks (precomposed or combining), e.g. "lüè" -> lue 4.
// False for anything that is not lower-case pinyin letters with at most one tone mark.
bool ParseTonedPinyin(std::string_view utf8, TonedSyllable* out);

// True for the syllables the engine knows: its syllable table plus shei, tei and zhei.
bool IsTableSyllable(std::string_view syllable);

}  // namespace zlt::datagen
