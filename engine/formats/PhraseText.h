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
#include <vector>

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
// outside the text, so an offset from a damaged index never reads past it. A search reads
// hundreds of thousands a word: it is defined here, so that the searches make no call for
// each. A phrase is a few bytes long: its NUL is looked for eight bytes at a time from its
// first byte, so that a short phrase is read from the one cache line it starts in (a library
// search loads a whole vector, which often reaches into the next line, a second wait).
inline std::string_view PhraseAt(const uint8_t* text, size_t size, uint32_t offset) {
    constexpr uint64_t kLowBits = 0x0101010101010101u;
    constexpr uint64_t kHighBitsOfBytes = 0x8080808080808080u;
    constexpr int kBitsPerByte = 8;
    if (text == nullptr || offset >= size) {
        return {};
    }
    const char* start = reinterpret_cast<const char*>(text + offset);
    const size_t room = size - offset;
    size_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; room - length >= sizeof(uint64_t); length += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, start + length, sizeof word);
            // The lowest bit set marks the first zero byte exactly (a borrow only runs
            // upwards from a zero byte).
            const uint64_t zeros = (word - kLowBits) & ~word & kHighBitsOfBytes;
            if (zeros != 0) {
                return std::string_view(
                    start, length + static_cast<size_t>(std::countr_zero(zeros)) / kBitsPerByte);
            }
        }
    }
    while (length < room && start[length] != '\0') {
        ++length;
    }
    return std::string_view(start, length);
}

// Starts loading the phrase at `offset` into the processor's caches (nothing when the offset
// lies outside the text). The phrases of an index key lie scattered over the text, and a
// search reads hundreds of them: asked for together first, they arrive side by side rather
// than one wait after another.
inline void PrefetchPhraseAt(const uint8_t* text, size_t size, uint32_t offset) {
#if defined(__GNUC__) || defined(__clang__)
    if (text != nullptr && offset < size) {
        __builtin_prefetch(text + offset);
    }
#else
    (void)text;
    (void)size;
    (void)offset;
#endif
}

// One bit per byte of the phrase texts, set where a phrase starts: at every non-NUL byte
// that opens the text or follows a NUL. Loading checks every index entry against it with one
// bit test, and finds the phrases no entry points at by comparing it with the bits of the
// phrases listed.
class PhraseStartBits {
  public:
    static constexpr size_t kBitsPerWord = 64;

    PhraseStartBits(const uint8_t* text, size_t size);

    bool IsStart(uint32_t offset) const {
        return offset < m_size && (m_words[offset / kBitsPerWord] >> (offset % kBitsPerWord) & 1);
    }
    // The bytes of text covered (0 without a text).
    size_t Size() const { return m_size; }
    // Bit i of word w stands for offset w * kBitsPerWord + i; the bits past the text are 0.
    const std::vector<uint64_t>& Words() const { return m_words; }

  private:
    size_t m_size;
    std::vector<uint64_t> m_words;
};

// False with the reason when the bytes cannot be phrase texts: too large for the offsets of
// the index, or cut off inside the last phrase (no closing NUL).
bool CheckPhraseText(const uint8_t* text, size_t size, std::string& error);

// Loads the phrase texts; a missing, too short or damaged file leaves `text` as it was.
bool LoadPhraseText(const std::string& path, DataFileBuffer& text, std::string& error);
