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
constexpr uint32_t kFormatVersion = 2;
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
constexpr size_t kKeyStartBytes = sizeof(uint32_t) + sizeof(uint16_t);
// Every key block holds a key byte and an entry; every phrase a byte and its NUL.
constexpr uint64_t kLeastPhraseBytes = 2;

size_t RecordSize(size_t keyCount, size_t unlistedCount) {
    return kHeaderBytes + keyCount * kKeyStartBytes + unlistedCount * sizeof(uint32_t);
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

uint64_t KeyStartsHash(const std::vector<uint32_t>& offsets, const std::vector<uint16_t>& lengths) {
    std::vector<uint8_t> bytes = BytesOfWords(offsets);
    const std::vector<uint8_t> lengthBytes = BytesOfWords(lengths);
    bytes.insert(bytes.end(), lengthBytes.begin(), lengthBytes.end());
    return ContentHash64(bytes.data(), bytes.size());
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

// Bytes of the record compared at a time with the listed starts: the list is never read
// into memory whole.
constexpr size_t kCompareChunkBytes = 16384;

// True when the next words.size() little-endian words of the file are `words`.
template <typename Word>
bool FileWordsEqual(std::FILE* file, const std::vector<Word>& words) {
    constexpr size_t kChunkWords = kCompareChunkBytes / sizeof(Word);
    uint8_t chunk[kCompareChunkBytes];
    for (size_t at = 0; at < words.size();) {
        const size_t count = std::min(kChunkWords, words.size() - at);
        if (std::fread(chunk, sizeof(Word), count, file) != count) {
            return false;
        }
        if constexpr (std::endian::native == std::endian::little) {
            if (std::memcmp(chunk, words.data() + at, count * sizeof(Word)) != 0) {
                return false;
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* bytes = chunk + i * sizeof(Word);
                const uint32_t word =
                    sizeof(Word) == sizeof(uint16_t) ? ReadLE16(bytes) : ReadLE32(bytes);
                if (word != words[at + i]) {
                    return false;
                }
            }
        }
        at += count;
    }
    return true;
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
    std::shared_ptr<std::FILE> file(opened, std::fclose);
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
    // Both counts are below 2^32, so the size cannot overflow; once it matches the file's,
    // every offset below fits a long. Neither count can exceed what its file can hold, so a
    // record of matching stamps is never larger than a few times the files.
    if (!StampsFit(read) || !read.text.Matches(text) ||
        keyCount > PinyinBlockBytes(read) / kLeastPhraseBytes ||
        unlistedCount > read.text.size / kLeastPhraseBytes ||
        static_cast<uint64_t>(size) != RecordSize(keyCount, unlistedCount)) {
        return false;
    }
    read.keyStartsAt = kHeaderBytes;
    read.keyCount = keyCount;
    if (std::fseek(opened, static_cast<long>(read.keyStartsAt + keyCount * kKeyStartBytes),
                   SEEK_SET) != 0 ||
        !ReadFileWords(opened, unlistedCount, read.unlisted) ||
        UnlistedHash(read.unlisted) != ReadLE64(header + kUnlistedHashAt) ||
        !StrictlyIncreasingBelow(read.unlisted, read.text.size)) {
        return false;
    }
    read.file = std::move(file);
    record = std::move(read);
    return true;
}

bool RecordedKeyStartsMatch(PhraseCheckRecord& record, const KeyStarts& starts) {
    std::shared_ptr<std::FILE> file = std::move(record.file);
    return file != nullptr && record.keyCount == starts.Count() &&
           std::fseek(file.get(), static_cast<long>(record.keyStartsAt), SEEK_SET) == 0 &&
           FileWordsEqual(file.get(), starts.Offsets()) &&
           FileWordsEqual(file.get(), starts.KeyLengths());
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
    WriteLE64(p + kKeyStartsHashAt, KeyStartsHash(record.keyOffsets, record.keyLengths));
    WriteLE64(p + kUnlistedHashAt, UnlistedHash(record.unlisted));
    WriteLE64(p + kHeaderHashAt, HeaderHash(p));
    p = WriteWords(p + kHeaderBytes, record.keyOffsets);
    p = WriteWords(p, record.keyLengths);
    WriteWords(p, record.unlisted);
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
    const size_t keyStartBytes = size_t{ReadLE32(p + kKeyCountAt)} * kKeyStartBytes;
    WriteLE64(p + kKeyStartsHashAt, hashOf(kHeaderBytes, keyStartBytes));
    WriteLE64(p + kUnlistedHashAt, hashOf(kHeaderBytes + keyStartBytes,
                                          size_t{ReadLE32(p + kUnlistedCountAt)} * sizeof(uint32_t)));
    WriteLE64(p + kHeaderHashAt, HeaderHash(p));
}

bool WritePhraseCheckRecord(const std::string& path,
                            const PhraseCheckRecord& record,
                            std::string& error) {
    const std::vector<uint8_t> bytes = EncodePhraseCheckRecord(record);
    return SaveDataFile(path, bytes.data(), bytes.size(), error);
}
