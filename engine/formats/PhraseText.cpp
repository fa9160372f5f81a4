// The phrase texts are searched in place; this is the one bounded way to read one of them.
#include "PhraseText.h"

#include <bit>
#include <cstring>

std::string_view PhraseAt(const uint8_t* text, size_t size, uint32_t offset) {
    if (text == nullptr || offset >= size) {
        return {};
    }
    const char* start = reinterpret_cast<const char*>(text + offset);
    const void* nul = std::memchr(start, 0, size - offset);
    const size_t length =
        nul == nullptr ? size - offset : static_cast<size_t>(static_cast<const char*>(nul) - start);
    return std::string_view(start, length);
}

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t kHighBits = 0x8080808080808080u;
// Gathers bit 7 of each byte, shifted down to bit 0, into the top byte: bit 8k moves to bit
// 56 + k, and no two partial products meet below it, so nothing carries.
constexpr uint64_t kGatherBytes = 0x0102040810204080u;
constexpr int kTopByteShift = 56;
constexpr size_t kWordBytes = sizeof(uint64_t);

}  // namespace

// Eight bytes are tested at once, since loading looks at every byte of the texts.
PhraseStartBits::PhraseStartBits(const uint8_t* text, size_t size)
    : m_size(text == nullptr ? 0 : size), m_words(m_size / kBitsPerWord + 1, 0) {
    size_t at = 0;
    bool afterNul = true;  // the text opens with a phrase start
    if constexpr (std::endian::native == std::endian::little) {
        for (; m_size - at >= kWordBytes; at += kWordBytes) {
            uint64_t word = 0;
            std::memcpy(&word, text + at, kWordBytes);
            // Bit 7 of each byte that is zero (exact for every byte: no borrow crosses).
            const uint64_t nul = ~(((word & kLow7) + kLow7) | word) & kHighBits;
            const uint64_t starts = ~nul & ((nul << 8) | (afterNul ? 0x80u : 0u)) & kHighBits;
            afterNul = (nul >> 63) != 0;
            const uint64_t gathered = ((starts >> 7) * kGatherBytes) >> kTopByteShift;
            m_words[at / kBitsPerWord] |= gathered << (at % kBitsPerWord);
        }
    }
    for (; at < m_size; ++at) {
        if (text[at] != 0 && afterNul) {
            m_words[at / kBitsPerWord] |= uint64_t{1} << (at % kBitsPerWord);
        }
        afterNul = text[at] == 0;
    }
}

bool CheckPhraseText(const uint8_t* text, size_t size, std::string& error) {
    if (size > kPhraseOffsetBound) {
        error = "larger than the index can address";
        return false;
    }
    if (size == 0 || text[size - 1] != 0) {
        error = "cut off inside its last phrase";
        return false;
    }
    return true;
}

bool LoadPhraseText(const std::string& path, DataFileBuffer& text, std::string& error) {
    DataFileBuffer loaded;
    if (!LoadDataFile(path, kMinPhraseTextSize, loaded, error)) {
        return false;
    }
    if (!CheckPhraseText(loaded.Data(), loaded.Size(), error)) {
        error = path + ": " + error;
        return false;
    }
    text = std::move(loaded);
    return true;
}
