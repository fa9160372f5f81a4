// Encoding, decoding and checking the load-check record of the phrase files.
#include "PhraseCheckRecord.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ByteOrder.h"
#include "ContentHash.h"
#include "DataFileIo.h"
#include "PathFiles.h"
#include "PhraseIndex.h"

namespace {

constexpr char kMagic[] = "ZLTCHECK";
constexpr size_t kMagicBytes = 8;
// Version 2 also held the list of key starts itself, which nothing took.
constexpr uint32_t kFormatVersion = 3;
constexpr size_t kVersionAt = 8;
constexpr size_t kWidthAt = 12;
constexpr size_t kStampsAt = 16;
constexpr size_t kStampBytes = 16;
constexpr size_t kKeyCountAt = 64;
constexpr size_t kUnlistedCountAt = 68;
constexpr size_t kKeyStartsHashAt = 72;
constexpr size_t kUnlistedHashAt = 80;
constexpr size_t kHeaderHashAt = 88;
constexpr size_t kHeaderBytes = 96;
// Every key block holds a key byte and an entry; every phrase a byte and its NUL.
constexpr uint64_t kLeastPhraseBytes = 2;

size_t RecordSize(size_t unlistedCount) {
    return kHeaderBytes + unlistedCount * sizeof(uint32_t);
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

// The words' bytes as the file holds them (little-endian).
template <typename Word>
std::vector<uint8_t> BytesOfWords(const std::vector<Word>& words) {
    std::vector<uint8_t> bytes(words.size() * sizeof(Word));
    uint8_t* p = bytes.data();
    for (const Word word : words) {
        if constexpr (sizeof(Word) == sizeof(uint16_t)) {
            WriteLE16(p, word);
        } else {
            WriteLE32(p, word);
        }
        p += sizeof(Word);
    }
    return bytes;
}

template <typename Word>
uint8_t* WriteWords(uint8_t* p, const std::vector<Word>& words) {
    const std::vector<uint8_t> bytes = BytesOfWords(words);
    if (!bytes.empty()) {
        std::memcpy(p, bytes.data(), bytes.size());
    }
    return p + bytes.size();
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

// The hash of the starts' list as a file holds it: the offsets, then the key lengths, each
// little-endian (as they lie in memory on a little-endian machine).
uint64_t KeyStartsHash(const KeyStarts& starts) {
    const std::vector<uint32_t>& offsets = starts.Offsets();
    const std::vector<uint16_t>& lengths = starts.KeyLengths();
    if constexpr (std::endian::native == std::endian::little) {
        return ContentHash64(
            reinterpret_cast<const uint8_t*>(offsets.data()), offsets.size() * sizeof(uint32_t),
            reinterpret_cast<const uint8_t*>(lengths.data()), lengths.size() * sizeof(uint16_t));
    } else {
        const std::vector<uint8_t> offsetBytes = BytesOfWords(offsets);
        const std::vector<uint8_t> lengthBytes = BytesOfWords(lengths);
        return ContentHash64(offsetBytes.data(), offsetBytes.size(), lengthBytes.data(),
                             lengthBytes.size());
    }
}

uint64_t UnlistedHash(const std::vector<uint32_t>& unlisted) {
    const std::vector<uint8_t> bytes = BytesOfWords(unlisted);
    return ContentHash64(bytes.data(), bytes.size());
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

bool StampsFit(const PhraseCheckRecord& record) {
    const FileStamp* stamps[] = {&record.text, &record.pinyinIndex, &record.initialsIndex};
    for (const FileStamp* stamp : stamps) {
        if (stamp->size == 0 || stamp->size > kMaxDataFileBytes) {
            return false;
        }
    }
    return record.pinyinWidth == kNarrowEntryWidth || record.pinyinWidth == kWideEntryWidth;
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
    std::FILE* opened = OpenFile(path, "rb");
    if (opened == nullptr) {
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, std::fclose);
    uint8_t header[kHeaderBytes];
    if (std::fread(header, 1, sizeof(header), opened) != sizeof(header) ||
        std::fseek(opened, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(opened);
    if (size < 0 || std::memcmp(header, kMagic, kMagicBytes) != 0 ||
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
    // The unlisted count is below 2^32, so the size cannot overflow; once it matches the file's,
    // every offset below fits a long. Neither count can exceed what its file can hold, so a
    // record of matching stamps is never larger than a few times the texts.
    if (!StampsFit(read) || !read.text.Matches(text) ||
        keyCount > PinyinBlockBytes(read) / kLeastPhraseBytes ||
        unlistedCount > read.text.size / kLeastPhraseBytes ||
        static_cast<uint64_t>(size) != RecordSize(unlistedCount)) {
        return false;
    }
    read.keyCount = keyCount;
    read.keyStartsHash = ReadLE64(header + kKeyStartsHashAt);
    if (std::fseek(opened, static_cast<long>(kHeaderBytes), SEEK_SET) != 0 ||
        !ReadFileWords(opened, unlistedCount, read.unlisted) ||
        UnlistedHash(read.unlisted) != ReadLE64(header + kUnlistedHashAt) ||
        !StrictlyIncreasingBelow(read.unlisted, read.text.size)) {
        return false;
    }
    record = std::move(read);
    return true;
}

void RecordKeyStarts(PhraseCheckRecord& record, const KeyStarts& starts) {
    record.keyCount = starts.Count();
    record.keyStartsHash = KeyStartsHash(starts);
}

bool RecordedKeyStartsMatch(const PhraseCheckRecord& record, const KeyStarts& starts) {
    return record.keyCount == starts.Count() && record.keyStartsHash == KeyStartsHash(starts);
}

std::vector<uint8_t> EncodePhraseCheckRecord(const PhraseCheckRecord& record) {
    std::vector<uint8_t> bytes(RecordSize(record.unlisted.size()));
    uint8_t* p = bytes.data();
    std::memcpy(p, kMagic, kMagicBytes);
    WriteLE32(p + kVersionAt, kFormatVersion);
    WriteLE32(p + kWidthAt, record.pinyinWidth);
    WriteStamp(p + kStampsAt, record.text);
    WriteStamp(p + kStampsAt + kStampBytes, record.pinyinIndex);
    WriteStamp(p + kStampsAt + 2 * kStampBytes, record.initialsIndex);
    WriteLE32(p + kKeyCountAt, static_cast<uint32_t>(record.keyCount));
    WriteLE32(p + kUnlistedCountAt, static_cast<uint32_t>(record.unlisted.size()));
    WriteLE64(p + kKeyStartsHashAt, record.keyStartsHash);
    WriteLE64(p + kUnlistedHashAt, UnlistedHash(record.unlisted));
    WriteLE64(p + kHeaderHashAt, HeaderHash(p));
    WriteWords(p + kHeaderBytes, record.unlisted);
    return bytes;
}

void SealPhraseCheckRecord(std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes) {
        return;
    }
    uint8_t* p = bytes.data();
    const auto hashOf = [&bytes](size_t at, size_t count) {
        at = std::min(at, bytes.size());
        count = std::min(count, bytes.size() - at);
        return ContentHash64(bytes.data() + at, count);
    };
    WriteLE64(p + kUnlistedHashAt,
              hashOf(kHeaderBytes, size_t{ReadLE32(p + kUnlistedCountAt)} * sizeof(uint32_t)));
    WriteLE64(p + kHeaderHashAt, HeaderHash(p));
}

bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error) {
    const std::vector<uint8_t> bytes = EncodePhraseCheckRecord(record);
    return SaveDataFile(path, bytes.data(), bytes.size(), error);
}
