// Encoding, decoding and checking the load-check record of the phrase files.
#include "PhraseCheckRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ByteOrder.h"
#include "ContentHash.h"
#include "DataFileIo.h"
#include "PathFiles.h"
#include "PhraseIndex.h"

namespace {

constexpr char kMagic[] = "ZLTCHECK";
constexpr size_t kMagicBytes = 8;
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kVersionAt = 8;
constexpr size_t kWidthAt = 12;
constexpr size_t kStampsAt = 16;
constexpr size_t kStampBytes = 16;
constexpr size_t kKeyCountAt = 64;
constexpr size_t kUnlistedCountAt = 68;
constexpr size_t kHeaderBytes = 72;
constexpr size_t kBucketTableBytes = sizeof(uint32_t) * kBucketCount;
constexpr size_t kKeyStartBytes = sizeof(uint32_t) + sizeof(uint16_t);

size_t RecordSize(size_t keyCount, size_t unlistedCount) {
    return kHeaderBytes + 2 * kBucketTableBytes + keyCount * kKeyStartBytes +
           unlistedCount * sizeof(uint32_t);
}

FileStamp ReadStamp(const uint8_t* p) {
    return FileStamp{true, ReadLE64(p), ReadLE64(p + sizeof(uint64_t))};
}

void WriteStamp(uint8_t* p, const FileStamp& stamp) {
    WriteLE64(p, stamp.size);
    WriteLE64(p + sizeof(uint64_t), stamp.hash);
}

const uint8_t* ReadBuckets(const uint8_t* p, BucketTable& table) {
    for (uint32_t& bucket : table) {
        bucket = ReadLE32(p);
        p += sizeof(uint32_t);
    }
    return p;
}

uint8_t* WriteBuckets(uint8_t* p, const BucketTable& table) {
    for (const uint32_t bucket : table) {
        WriteLE32(p, bucket);
        p += sizeof(uint32_t);
    }
    return p;
}

// Reads `count` little-endian words from the file's position into `words`.
template <typename Word>
bool ReadFileWords(std::FILE* file, size_t count, std::vector<Word>& words) {
    words.resize(count);
    if (count == 0) {
        return true;  // no read into the null data of an empty list
    }
    if (std::fread(words.data(), sizeof(Word), count, file) != count) {
        return false;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (Word& word : words) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&word);
            const Word value = sizeof(Word) == sizeof(uint16_t)
                                   ? static_cast<Word>(ReadLE16(bytes))
                                   : static_cast<Word>(ReadLE32(bytes));
            word = value;
        }
    }
    return true;
}

template <typename Word>
uint8_t* WriteWords(uint8_t* p, const std::vector<Word>& words) {
    for (const Word word : words) {
        if constexpr (sizeof(Word) == sizeof(uint16_t)) {
            WriteLE16(p, word);
        } else {
            WriteLE32(p, word);
        }
        p += sizeof(Word);
    }
    return p;
}

// The bytes of the pinyin index's key blocks: the whole file but its format byte.
uint64_t PinyinBlockBytes(const PhraseCheckRecord& record) {
    const uint64_t skip = record.pinyinWidth == kWideEntryWidth ? 1 : 0;
    return record.pinyinIndex.size >= skip ? record.pinyinIndex.size - skip : 0;
}

// Every key starts after the one before it, its length leaves room for at least one whole
// entry before the next key, and the entries between fill whole entries; the last key has
// room for one entry before the end of the index. The first key starts the index.
template <uint64_t Width>
bool KeyStartsFit(const std::vector<uint32_t>& offsets,
                  const std::vector<uint16_t>& lengths,
                  uint64_t blockBytes) {
    const size_t count = offsets.size();
    if (count == 0 || offsets[0] != 0 || lengths.size() != count) {
        return false;
    }
    // A length of 0 wraps round to far past the bound.
    const auto lengthFits = [](uint32_t length) { return length - 1 < kMaxKeyLength; };
    for (size_t i = 0; i + 1 < count; ++i) {
        const uint64_t entries = uint64_t{offsets[i]} + lengths[i];
        const uint64_t next = offsets[i + 1];
        if (!lengthFits(lengths[i]) || entries + Width > next || (next - entries) % Width != 0) {
            return false;
        }
    }
    return lengthFits(lengths[count - 1]) &&
           uint64_t{offsets[count - 1]} + lengths[count - 1] + Width <= blockBytes;
}

bool KeyStartsFit(const PhraseCheckRecord& record) {
    const uint64_t blockBytes = PinyinBlockBytes(record);
    return record.pinyinWidth == kWideEntryWidth
               ? KeyStartsFit<kWideEntryWidth>(record.keyOffsets, record.keyLengths, blockBytes)
               : KeyStartsFit<kNarrowEntryWidth>(record.keyOffsets, record.keyLengths, blockBytes);
}

// Non-decreasing and inside the blocks; with starts given, each also a key start.
bool BucketsFit(const BucketTable& table,
                uint64_t blockBytes,
                const std::vector<uint32_t>* starts) {
    uint32_t previous = 0;
    for (const uint32_t bucket : table) {
        if (bucket < previous || (bucket != 0 && bucket >= blockBytes)) {
            return false;
        }
        previous = bucket;
        if (starts != nullptr && !std::binary_search(starts->begin(), starts->end(), bucket)) {
            return false;
        }
    }
    return true;
}

bool StrictlyIncreasingBelow(const std::vector<uint32_t>& offsets, uint64_t bound) {
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] >= bound || (i > 0 && offsets[i] <= offsets[i - 1])) {
            return false;
        }
    }
    return true;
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

// All but the pinyin index's key starts and buckets (TakeRecordedKeyStarts).
bool RecordFits(const PhraseCheckRecord& record) {
    return BucketsFit(record.pinyinBuckets, PinyinBlockBytes(record), nullptr) &&
           BucketsFit(record.initialsBuckets, record.initialsIndex.size, nullptr) &&
           StrictlyIncreasingBelow(record.unlisted, record.text.size);
}

}  // namespace

FileStamp StampOf(const DataFileBuffer& file) {
    if (file.IsEmpty()) {
        return FileStamp{};
    }
    return FileStamp{true, file.Size(), ContentHash64(file.Data(), file.Size())};
}

bool ReadPhraseCheckRecord(const std::string& path, PhraseCheckRecord& record) {
    std::FILE* opened = OpenFile(path, "rb");
    if (opened == nullptr) {
        return false;
    }
    std::shared_ptr<std::FILE> file(opened, std::fclose);
    std::vector<uint8_t> front(RecordSize(0, 0));
    if (std::fread(front.data(), 1, front.size(), opened) != front.size() ||
        std::fseek(opened, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(opened);
    const uint8_t* data = front.data();
    if (size < 0 || std::memcmp(data, kMagic, kMagicBytes) != 0 ||
        ReadLE32(data + kVersionAt) != kFormatVersion) {
        return false;
    }
    PhraseCheckRecord read;
    const uint32_t width = ReadLE32(data + kWidthAt);
    read.pinyinWidth = width <= kWideEntryWidth ? static_cast<uint16_t>(width) : 0;
    read.text = ReadStamp(data + kStampsAt);
    read.pinyinIndex = ReadStamp(data + kStampsAt + kStampBytes);
    read.initialsIndex = ReadStamp(data + kStampsAt + 2 * kStampBytes);
    const uint64_t keyCount = ReadLE32(data + kKeyCountAt);
    const uint64_t unlistedCount = ReadLE32(data + kUnlistedCountAt);
    // Both counts are below 2^32, so the size cannot overflow; once it matches the file's,
    // every offset below fits a long.
    if (!StampsFit(read) || static_cast<uint64_t>(size) != RecordSize(keyCount, unlistedCount)) {
        return false;
    }
    const uint8_t* buckets = ReadBuckets(data + kHeaderBytes, read.pinyinBuckets);
    ReadBuckets(buckets, read.initialsBuckets);
    read.keyStartsAt = front.size();
    read.keyCount = keyCount;
    if (std::fseek(opened, static_cast<long>(read.keyStartsAt + keyCount * kKeyStartBytes),
                   SEEK_SET) != 0 ||
        !ReadFileWords(opened, unlistedCount, read.unlisted) || !RecordFits(read)) {
        return false;
    }
    read.file = std::move(file);
    record = std::move(read);
    return true;
}

bool TakeRecordedKeyStarts(PhraseCheckRecord& record) {
    if (record.file == nullptr) {
        return false;
    }
    std::FILE* file = record.file.get();
    const bool read = std::fseek(file, static_cast<long>(record.keyStartsAt), SEEK_SET) == 0 &&
                      ReadFileWords(file, record.keyCount, record.keyOffsets) &&
                      ReadFileWords(file, record.keyCount, record.keyLengths);
    record.file.reset();
    return read && KeyStartsFit(record) &&
           BucketsFit(record.pinyinBuckets, PinyinBlockBytes(record), &record.keyOffsets);
}

std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record) {
    std::vector<uint8_t> bytes(RecordSize(record.keyOffsets.size(), record.unlisted.size()));
    uint8_t* p = bytes.data();
    std::memcpy(p, kMagic, kMagicBytes);
    WriteLE32(p + kVersionAt, kFormatVersion);
    WriteLE32(p + kWidthAt, record.pinyinWidth);
    WriteStamp(p + kStampsAt, record.text);
    WriteStamp(p + kStampsAt + kStampBytes, record.pinyinIndex);
    WriteStamp(p + kStampsAt + 2 * kStampBytes, record.initialsIndex);
    WriteLE32(p + kKeyCountAt, static_cast<uint32_t>(record.keyOffsets.size()));
    WriteLE32(p + kUnlistedCountAt, static_cast<uint32_t>(record.unlisted.size()));
    p = WriteBuckets(p + kHeaderBytes, record.pinyinBuckets);
    p = WriteBuckets(p, record.initialsBuckets);
    p = WriteWords(p, record.keyOffsets);
    p = WriteWords(p, record.keyLengths);
    WriteWords(p, record.unlisted);
    return bytes;
}

bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error) {
    const std::vector<uint8_t> bytes = EncodePhraseCheckRecord(record);
    return SaveDataFile(path, bytes.data(), bytes.size(), error);
}
