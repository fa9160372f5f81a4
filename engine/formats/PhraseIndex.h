// "pycizudic.idx" (pinyin index) and "py2_3ZiCi1stZuMu.idx" (first-letter index): key
// blocks (KeyBlocks.h) whose entries are IndexEntry records pointing into the phrase texts.
//
// The pinyin index may start with a format byte: when its first byte has bit 7 set, the
// entries are 4 bytes wide and the blocks start at the second byte; otherwise entries are
// 3 bytes wide and the blocks start at the first byte. The byte means nothing else and is
// written back unchanged. The first-letter index has no format byte and 4-byte entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataFileIo.h"
#include "KeyBlocks.h"
#include "PhraseText.h"

constexpr const char* kPinyinIndexFileName = "pycizudic.idx";
constexpr const char* kInitialsIndexFileName = "py2_3ZiCi1stZuMu.idx";

constexpr uint16_t kNarrowEntryWidth = 3;
constexpr uint16_t kWideEntryWidth = 4;
// The format byte the writer puts before a pinyin index of 4-byte entries.
constexpr uint8_t kWideIndexFormatByte = 0x80;
// Frequencies of 4-byte entries; 31 is the top, learned phrases start at 1.
constexpr uint8_t kMinPhraseFrequency = 1;
constexpr uint8_t kMaxPhraseFrequency = 31;

// byte 0 = 0x80 | offset bits 16-22, byte 1 = bits 8-15, byte 2 = bits 0-7,
// byte 3 (4-byte entries only) = frequency.
struct IndexEntry {
    uint8_t bytes[4];
};
static_assert(sizeof(IndexEntry) == 4);

// Inline: a search decodes thousands of entries a key.
inline uint32_t IndexEntryOffset(const uint8_t* entry) {
    constexpr uint8_t kOffsetHighMask = 0x7F;
    return static_cast<uint32_t>(entry[0] & kOffsetHighMask) << 16 |
           static_cast<uint32_t>(entry[1]) << 8 | entry[2];
}
IndexEntry MakeIndexEntry(uint32_t offset, uint8_t frequency);

// The entry width a pinyin index declares by its first byte.
uint16_t PinyinIndexWidth(const uint8_t* data, size_t size);
// The key blocks of a loaded index (empty spans for an index that is not loaded).
KeyBlockSpan PinyinIndexBlocks(const uint8_t* data, size_t size, uint16_t width);
KeyBlockSpan InitialsIndexBlocks(const uint8_t* data, size_t size);

// One phrase filed under a key, in candidate order.
struct PhraseRef {
    uint32_t offset;
    uint8_t frequency;  // 0 in a 3-byte index
    IndexEntry entry;   // the reference bytes as stored (the frequency byte 0 when 3 wide)
};

// The phrases of one block whose offsets lie inside the phrase text of `textSize` bytes;
// entries pointing past the text are passed over.
std::vector<PhraseRef> PhraseRefsOf(const KeyBlockSpan& span, const KeyBlock& block,
                                    size_t textSize);

// False with the reason when an entry of the index does not point at the start of a phrase
// of the texts (the index belongs to other texts, or one of the two is damaged). With the
// key starts of the span given, its entries are found through them. With `unlisted` given,
// a fitting index also yields there what PhrasesMissingFromIndex would, from the same walk.
bool CheckIndexAgainstText(const KeyBlockSpan& span, const uint8_t* text, size_t textSize,
                           std::string& error, const KeyStarts* starts = nullptr,
                           std::vector<uint32_t>* unlisted = nullptr);
// The same with the phrase starts of the texts worked out before, so that the checks of both
// indexes against the same texts find them once.
// `behind`, when given, is told how far the walk has read (offsets from span.data).
bool CheckIndexAgainstText(const KeyBlockSpan& span,
                           const PhraseStartBits& phraseStarts,
                           std::string& error,
                           const KeyStarts* starts = nullptr,
                           std::vector<uint32_t>* unlisted = nullptr,
                           PagesBehindPass* behind = nullptr);

// The offsets of the phrases of the texts that no entry of the index points at, in text
// order (a save cut off between the texts and the index leaves such phrases behind).
std::vector<uint32_t> PhrasesMissingFromIndex(const KeyBlockSpan& span, const uint8_t* text,
                                              size_t textSize, const KeyStarts* starts = nullptr);

// Loads a pinyin index, takes its entry width and rebuilds its bucket table. A missing or
// damaged file (cut off, unsorted, without a single key) leaves the buffer, width and table as
// they were. With starts given, the key starts are listed in the same walk (and left as they
// were on a failure too).
bool LoadPinyinIndex(const std::string& path, DataFileBuffer& index, uint16_t& width,
                     BucketTable& buckets, std::string& error, KeyStarts* starts = nullptr);
// The same for the first-letter index, which may hold no key.
bool LoadInitialsIndex(const std::string& path,
                       DataFileBuffer& index,
                       BucketTable& buckets,
                       std::string& error,
                       KeyStarts* starts = nullptr);
// The same two loads for a file read before (so that its bytes can be looked at first).
bool TakePinyinIndex(const std::string& path,
                     DataFileBuffer&& loaded,
                     DataFileBuffer& index,
                     uint16_t& width,
                     BucketTable& buckets,
                     std::string& error,
                     KeyStarts* starts = nullptr);
bool TakeInitialsIndex(const std::string& path,
                       DataFileBuffer&& loaded,
                       DataFileBuffer& index,
                       BucketTable& buckets,
                       std::string& error,
                       KeyStarts* starts = nullptr);
