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
// Version 4 named each file by its content alone (a start hashed every byte of the files),
// version 3 held only the count and hash of the key starts, and version 2 the starts without
// their bucket tables.
constexpr uint32_t kFormatVersion = 5;
constexpr size_t kVersionAt = 8;
constexpr size_t kWidthAt = 12;
constexpr size_t kFilesAt = 16;
constexpr size_t kFileBytes = 40;
constexpr size_t kKeyCountAt = 136;
constexpr size_t kUnlistedCountAt = 140;
constexpr size_t kBodyHashAt = 144;
constexpr size_t kHeaderHashAt = 152;
constexpr size_t kHeaderBytes = 160;
constexpr size_t kBucketTableBytes = kBucketCount * sizeof(uint32_t);
constexpr size_t kKeyStartBytes = sizeof(uint32_t) + sizeof(uint16_t);
// Every key block holds a key byte and an entry; every phrase a byte and its NUL.
constexpr uint64_t kLeastPhraseBytes = 2;

size_t BodySize(uint64_t keyCount, uint64_t unlistedCount) {
    return 2 * kBucketTableBytes + keyCount * kKeyStartBytes + unlistedCount * sizeof(uint32_t);
}

// A file's fields in their order: size, hash, last-write time, volume, file number.
enum FileField { kSizeField, kHashField, kWriteTimeField, kVolumeField, kNumberField };

uint64_t FieldAt(const uint8_t* file, FileField field) {
    return ReadLE64(file + field * sizeof(uint64_t));
}

RecordedFile ReadRecordedFile(const uint8_t* p) {
    RecordedFile file;
    file.stamp = FileStamp{true, FieldAt(p, kSizeField), FieldAt(p, kHashField)};
    file.identity.size = file.stamp.size;
    file.identity.writeTime = static_cast<int64_t>(FieldAt(p, kWriteTimeField));
    file.identity.volume = FieldAt(p, kVolumeField);
    file.identity.number = FieldAt(p, kNumberField);
    file.identity.exists =
        file.identity.writeTime != 0 || file.identity.volume != 0 || file.identity.number != 0;
    return file;
}

void WriteRecordedFile(uint8_t* p, const RecordedFile& file) {
    const bool known = file.identity.exists && file.identity.size == file.stamp.size;
    const uint64_t fields[] = {file.stamp.size, file.stamp.hash,
                               known ? static_cast<uint64_t>(file.identity.writeTime) : 0,
                               known ? file.identity.volume : 0, known ? file.identity.number : 0};
    for (const uint64_t field : fields) {
        WriteLE64(p, field);
        p += sizeof(uint64_t);
    }
}

// The same file on its volume, of the same size and last written at the same time. The time
// of its last change of status is left out: making a link to the file changes it.
bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
    return a.exists && b.exists && a.size == b.size && a.writeTime == b.writeTime &&
           a.volume == b.volume && a.number == b.number;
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
    const uint64_t size = record.pinyinIndex.stamp.size;
    return size >= skip ? size - skip : 0;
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
    const FileStamp* stamps[] = {&record.text.stamp, &record.pinyinIndex.stamp,
                                 &record.initialsIndex.stamp};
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

// StampOf, hashing a step at a time and giving back the pages hashed.
FileStamp StampGivingBackPages(const DataFileBuffer& file) {
    if (file.IsEmpty()) {
        return FileStamp{};
    }
    constexpr size_t kStepBytes = size_t{64} * 1024;
    PagesBehindPass behind(file, file.Data());
    ContentHasher hasher;
    for (size_t at = 0; at < file.Size(); at += kStepBytes) {
        const size_t end = std::min(file.Size(), at + kStepBytes);
        hasher.Add(file.Data() + at, end - at);
        behind.ReadUpTo(end);
    }
    return FileStamp{true, file.Size(), hasher.Finish()};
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

bool LoadedFile::Matches(const RecordedFile& recorded, const DataFileBuffer& bytes) {
    if (!bytes.IsEmpty() && bytes.Size() == recorded.stamp.size &&
        SameIdentity(identity, recorded.identity)) {
        stamp = recorded.stamp;
        byIdentity = true;
        return true;
    }
    return Stamp(bytes).Matches(recorded.stamp);
}

const FileStamp& LoadedFile::Stamp(const DataFileBuffer& bytes, bool giveBackPages) {
    if (!stamp.known) {
        stamp = giveBackPages ? StampGivingBackPages(bytes) : StampOf(bytes);
        byIdentity = false;
    }
    return stamp;
}

FileIdentity SteadyIdentity(const FileIdentity& before, const std::string& path) {
    return before.exists && IdentityOfFile(path) == before ? before : FileIdentity{};
}

bool ReadPhraseCheckRecord(const std::string& path,
                           LoadedFile& text,
                           const DataFileBuffer& textBytes,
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
    read.text = ReadRecordedFile(header + kFilesAt);
    read.pinyinIndex = ReadRecordedFile(header + kFilesAt + kFileBytes);
    read.initialsIndex = ReadRecordedFile(header + kFilesAt + 2 * kFileBytes);
    const uint64_t keyCount = ReadLE32(header + kKeyCountAt);
    const uint64_t unlistedCount = ReadLE32(header + kUnlistedCountAt);
    // Neither count can exceed what its file can hold, so a record of matching stamps is never
    // larger than a few times the files, and the body size cannot overflow.
    // A pinyin index holds a key at least.
    if (!StampsFit(read) || keyCount == 0 ||
        keyCount > PinyinBlockBytes(read) / kLeastPhraseBytes ||
        unlistedCount > read.text.stamp.size / kLeastPhraseBytes ||
        file.Size() != kHeaderBytes + BodySize(keyCount, unlistedCount)) {
        return false;
    }
    if (!text.Matches(read.text, textBytes)) {
        return false;
    }
    const uint8_t* body = header + kHeaderBytes;
    bool sound = ContentHash64(body, file.Size() - kHeaderBytes) == ReadLE64(header + kBodyHashAt);
    if (sound) {
        ReadBody(std::move(file), keyCount, unlistedCount, read);
        sound = BucketsWithin(read.pinyinBuckets, PinyinBlockBytes(read)) &&
                BucketsWithin(read.initialsBuckets, read.initialsIndex.stamp.size) &&
                StrictlyIncreasingBelow(read.unlisted, read.text.stamp.size);
    }
    if (!sound) {
        text.ForgetRecordedStamp();  // a refused record gives the texts nothing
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
    WriteRecordedFile(p + kFilesAt, record.text);
    WriteRecordedFile(p + kFilesAt + kFileBytes, record.pinyinIndex);
    WriteRecordedFile(p + kFilesAt + 2 * kFileBytes, record.initialsIndex);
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
