// The phrase texts: the bits of where their phrases start, the check of a text and its loading.
#include "PhraseText.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t kHighBits = 0x8080808080808080u;
// Gathers bit 7 of each byte, shifted down to bit 0, into the top byte: bit 8k moves to bit
// 56 + k, and no two partial products meet below it, so nothing carries.
constexpr uint64_t kGatherBytes = 0x0102040810204080u;
constexpr int kTopByteShift = 56;
constexpr size_t kWordBytes = sizeof(uint64_t);

// The zero bytes among the eight at `bytes`, byte k as bit k (the test is exact for every
// byte: no borrow crosses).
uint64_t NulBitsOfWord(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, kWordBytes);
    const uint64_t nul = ~(((word & kLow7) + kLow7) | word) & kHighBits;
    return ((nul >> 7) * kGatherBytes) >> kTopByteShift;
}

}  // namespace

// Loading looks at every byte of the texts: the NUL bytes of 64 bytes are gathered eight at
// a time into one word, and a start is a non-NUL byte whose predecessor is NUL.
PhraseStartBits::PhraseStartBits(const uint8_t* text, size_t size)
    : m_size(text == nullptr ? 0 : size), m_words(m_size / kBitsPerWord + 1, 0) {
    constexpr size_t kWordsPerBitWord = kBitsPerWord / kWordBytes;
    size_t at = 0;
    uint64_t nulBefore = 1;  // the text opens with a phrase start
    if constexpr (std::endian::native == std::endian::little) {
        for (; m_size - at >= kBitsPerWord; at += kBitsPerWord) {
            uint64_t nul = 0;
            for (size_t w = 0; w < kWordsPerBitWord; ++w) {
                nul |= NulBitsOfWord(text + at + w * kWordBytes) << (w * kWordBytes);
            }
            m_words[at / kBitsPerWord] = ~nul & ((nul << 1) | nulBefore);
            nulBefore = nul >> (kBitsPerWord - 1);
        }
    }
    bool afterNul = nulBefore != 0;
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
