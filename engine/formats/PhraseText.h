// "CiZuFlat.igb", the phrase texts: GBK phrases one after another, each followed by one NUL
// byte, with no header and no count. A phrase is known by the byte offset of its first
// byte; phrases are only ever appended, so offsets stay valid for the life of the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "DataFileIo.h"

constexpr const char* kPhraseTextFileName = "CiZuFlat.igb";
// Index entries carry 23 bits of phrase offset: every byte of the text lies below this.
constexpr uint32_t kPhraseOffsetBound = 1u << 23;
// A shorter phrase text file is taken as damaged and not loaded.
constexpr size_t kMinPhraseTextSize = 100;

// Bytes one phrase takes in the text: its GBK bytes and the terminating NUL.
constexpr size_t PhraseTextCost(std::string_view gbk) {
    return gbk.size() + 1;
}

// The phrase at `offset`, up to its NUL or the end of the text; empty when the offset lies
// outside the text, so an offset from a damaged index never reads past it.
std::string_view PhraseAt(const uint8_t* text, size_t size, uint32_t offset);

// Calls visit(offset) for the start of every phrase of the text in text order: every
// non-NUL byte that opens the text or follows a NUL. Eight bytes are tested at once, since
// loading looks at every phrase.
template <typename Visit>
void ForEachPhraseStart(const uint8_t* text, size_t size, Visit visit) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    constexpr size_t kWord = sizeof(uint64_t);
    if (text == nullptr) {
        return;
    }
    size_t at = 0;
    bool afterNul = true;  // the text opens with a phrase start
    if constexpr (std::endian::native == std::endian::little) {
        for (; size - at >= kWord; at += kWord) {
            uint64_t word = 0;
            std::memcpy(&word, text + at, kWord);
            // Bit 7 of each byte that is zero (exact for every byte: no borrow crosses).
            const uint64_t nul = ~(((word & kLow7) + kLow7) | word) & kHighBits;
            uint64_t starts = ~nul & ((nul << 8) | (afterNul ? 0x80u : 0u)) & kHighBits;
            afterNul = (nul >> 63) != 0;
            while (starts != 0) {
                visit(at + static_cast<size_t>(std::countr_zero(starts)) / 8);
                starts &= starts - 1;
            }
        }
    }
    for (; at < size; ++at) {
        if (text[at] != 0 && afterNul) {
            visit(at);
        }
        afterNul = text[at] == 0;
    }
}

// False with the reason when the bytes cannot be phrase texts: too large for the offsets of
// the index, or cut off inside the last phrase (no closing NUL).
bool CheckPhraseText(const uint8_t* text, size_t size, std::string& error);

// Loads the phrase texts; a missing, too short or damaged file leaves `text` as it was.
bool LoadPhraseText(const std::string& path, DataFileBuffer& text, std::string& error);
