// Encoding, decoding and checking the load-check record of the phrase files.
#include "PhraseCheckRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ByteOrder.h"
#include "ContentHash.h"
#include "DataFileIo.h"
#include "PhraseIndex.h"

namespace {

constexpr char kMagic[] = "ZLTCHECK";
constexpr size_t kMagicBytes = 8;
// Version 3 held only the count and hash of the key starts, and version 2 the starts
// without their bucket tables: a start took nothing from them.
constexpr uint32_t kFormatVersion = 4;
constexpr size_t kVersionAt = 8;
constexpr size_t kWidthAt = 12;
constexpr size_t kStampsAt = 16;
constexpr size_t kStampBytes = 16;
constexpr size_t kKeyCountAt = 64;
constexpr size_t kUnlistedCountAt = 68;
constexpr size_t kBodyHashAt = 72;
constexpr size_t kHeaderHashAt = 80;
constexpr size_t kHeaderBytes = 88;
constexpr size_t kBucketTableBytes = kBucketCount * sizeof(uint32_t);
constexpr size_t kKeyStartBytes = sizeof(uint32_t) + sizeof(uint16_t);
// Every key block holds a key byte and an entry; every phrase a byte and its NUL.
constexpr uint64_t kLeastPhraseBytes = 2;

size_t BodySize(uint64_t keyCount, uint64_t unlistedCount) {
    return 2 * kBucketTableBytes + keyCount * kKeyStartBytes + unlistedCount * sizeof(uint32_t);
}

FileStamp ReadStamp(const uint8_t* p) {
    return FileStamp{true, ReadLE64(p), ReadLE64(p + sizeof(uint64_t))};
}

void WriteStamp(uint8_t* p, const FileStamp& stamp) {
    WriteLE64(p, stamp.size);
    WriteLE64(p + sizeof(uint64_t), stamp.hash);
}

uint64_t HeaderHash(const uint8_t* header) {
    return ContentHash64(header, kHeaderHashAt);
}

// Writes the words little-endian from `p` on; returns the end.
template <typename Word>
uint8_t* WriteWords(uint8_t* p, const Word* words, size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count != 0) {
            std::memcpy(p, words, count * sizeof(Word));
        }
        return p + count * sizeof(Word);
    } else {
        for (size_t i = 0; i < count; ++i, p += sizeof(Word)) {
            if constexpr (sizeof(Word) == sizeof(uint16_t)) {
                WriteLE16(p, words[i]);
            } else {
                WriteLE32(p, words[i]);
            }
        }
        return p;
    }
}

// Reads `count` little-endian words from `p` on into `words`; returns the end.
template <typename Word>
const uint8_t* ReadWords(const uint8_t* p, Word* words, size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count != 0) {
            std::memcpy(words, p, count * sizeof(Word));
        }
        return p + count * sizeof(Word);
    } else {
        for (size_t i = 0; i < count; ++i, p += sizeof(Word)) {
            if constexpr (sizeof(Word) == sizeof(uint16_t)) {
                words[i] = ReadLE16(p);
            } else {
                words[i] = ReadLE32(p);
            }
        }
        return p;
    }
}

// The bytes of the pinyin index's key blocks: the whole file but its format byte.
uint64_t PinyinBlockBytes(const PhraseCheckRecord& record) {
    const uint64_t skip = record.pinyinWidth == kWideEntryWidth ? 1 : 0;
    return record.pinyinIndex.size >= skip ? record.pinyinIndex.size - skip : 0;
}

bool StrictlyIncreasingBelow(const std::vector<uint32_t>& offsets, uint64_t bound) {
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] >= bound || (i > 0 && offsets[i] <= offsets[i - 1])) {
            return false;
        }
    }
    return true;
}

bool BucketsWithin(const BucketTable& buckets, uint64_t bound) {
    return std::all_of(buckets.begin(), buckets.end(),
                       [bound](uint32_t offset) { return offset <= bound; });
}

bool StampsFit(const PhraseCheckRecord& record) {
    const FileStamp* stamps[] = {&record.text, &record.pinyinIndex, &record.initialsIndex};
    for (const FileStamp* stamp : stamps) {
        if (stamp->size == 0 || stamp->size > kMaxDataFileBytes) {
            return false;
        }
    }
    return record.pinyinWidth == kNarrowEntryWidth || record.pinyinWidth == kWideEntryWidth;
}

// Reads the body after its hash held and its size matched the counts; the key starts are read
// in place from the file's bytes.
void ReadBody(DataFileBuffer&& file,
              size_t keyCount,
              size_t unlistedCount,
              PhraseCheckRecord& record) {
    const uint8_t* p = file.Data() + kHeaderBytes;
    p = ReadWords(p, record.pinyinBuckets.data(), kBucketCount);
    p = ReadWords(p, record.initialsBuckets.data(), kBucketCount);
    const size_t offsetsAt = static_cast<size_t>(p - file.Data());
    const size_t lengthsAt = offsetsAt + keyCount * sizeof(uint32_t);
    record.unlisted.resize(unlistedCount);
    ReadWords(file.Data() + lengthsAt + keyCount * sizeof(uint16_t), record.unlisted.data(),
              unlistedCount);
    record.keyStarts.Borrow(std::move(file), offsetsAt, lengthsAt, keyCount);
}

}  // namespace

FileStamp StampOf(const DataFileBuffer& file) {
    if (file.IsEmpty()) {
        return FileStamp{};
    }
    return FileStamp{true, file.Size(), ContentHash64(file.Data(), file.Size())};
}

FileStamp StampOf(const std::vector<uint8_t>& bytes) {
    return FileStamp{true, bytes.size(), ContentHash64(bytes.data(), bytes.size())};
}

bool ReadPhraseCheckRecord(const std::string& path, const FileStamp& text,
                           PhraseCheckRecord& record) {
    DataFileBuffer file;
    if (!file.Read(path) || file.Size() < kHeaderBytes) {
        return false;
    }
    const uint8_t* header = file.Data();
    if (std::memcmp(header, kMagic, kMagicBytes) != 0 ||
        ReadLE32(header + kVersionAt) != kFormatVersion ||
        ReadLE64(header + kHeaderHashAt) != HeaderHash(header)) {
        return false;
    }
    PhraseCheckRecord read;
    const uint32_t width = ReadLE32(header + kWidthAt);
    read.pinyinWidth = width <= kWideEntryWidth ? static_cast<uint16_t>(width) : 0;
    read.text = ReadStamp(header + kStampsAt);
    read.pinyinIndex = ReadStamp(header + kStampsAt + kStampBytes);
    read.initialsIndex = ReadStamp(header + kStampsAt + 2 * kStampBytes);
    const uint64_t keyCount = ReadLE32(header + kKeyCountAt);
    const uint64_t unlistedCount = ReadLE32(header + kUnlistedCountAt);
    // Neither count can exceed what its file can hold, so a record of matching stamps is never
    // larger than a few times the files, and the body size cannot overflow.
    // A pinyin index holds a key at least.
    if (!StampsFit(read) || !read.text.Matches(text) || keyCount == 0 ||
        keyCount > PinyinBlockBytes(read) / kLeastPhraseBytes ||
        unlistedCount > read.text.size / kLeastPhraseBytes ||
        file.Size() != kHeaderBytes + BodySize(keyCount, unlistedCount)) {
        return false;
    }
    const uint8_t* body = header + kHeaderBytes;
    if (ContentHash64(body, file.Size() - kHeaderBytes) != ReadLE64(header + kBodyHashAt)) {
        return false;
    }
    ReadBody(std::move(file), keyCount, unlistedCount, read);
    if (!BucketsWithin(read.pinyinBuckets, PinyinBlockBytes(read)) ||
        !BucketsWithin(read.initialsBuckets, read.initialsIndex.size) ||
        !StrictlyIncreasingBelow(read.unlisted, read.text.size)) {
        return false;
    }
    record = std::move(read);
    return true;
}

std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record,
                                             const KeyStarts& keyStarts) {
    const size_t keyCount = keyStarts.Count();
    std::vector<uint8_t> bytes(kHeaderBytes + BodySize(keyCount, record.unlisted.size()));
    uint8_t* p = bytes.data();
    std::memcpy(p, kMagic, kMagicBytes);
    WriteLE32(p + kVersionAt, kFormatVersion);
    WriteLE32(p + kWidthAt, record.pinyinWidth);
    WriteStamp(p + kStampsAt, record.text);
    WriteStamp(p + kStampsAt + kStampBytes, record.pinyinIndex);
    WriteStamp(p + kStampsAt + 2 * kStampBytes, record.initialsIndex);
    WriteLE32(p + kKeyCountAt, static_cast<uint32_t>(keyCount));
    WriteLE32(p + kUnlistedCountAt, static_cast<uint32_t>(record.unlisted.size()));
    uint8_t* body = p + kHeaderBytes;
    body = WriteWords(body, record.pinyinBuckets.data(), kBucketCount);
    body = WriteWords(body, record.initialsBuckets.data(), kBucketCount);
    body = WriteWords(body, keyStarts.Offsets().data(), keyCount);
    body = WriteWords(body, keyStarts.KeyLengths().data(), keyCount);
    WriteWords(body, record.unlisted.data(), record.unlisted.size());
    SealPhraseCheckRecord(bytes);
    return bytes;
}

void SealPhraseCheckRecord(std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes) {
        return;
    }
    uint8_t* p = bytes.data();
    WriteLE64(p + kBodyHashAt, ContentHash64(p + kHeaderBytes, bytes.size() - kHeaderBytes));
    WriteLE64(p + kHeaderHashAt, HeaderHash(p));
}

bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            const KeyStarts& keyStarts,
                            std::string& error) {
    const std::vector<uint8_t> bytes = EncodePhraseCheckRecord(record, keyStarts);
    return SaveDataFile(path, bytes.data(), bytes.size(), error);
}
