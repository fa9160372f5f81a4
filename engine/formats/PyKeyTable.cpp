// Decoding, searching and loading the syllable key table.
#include "PyKeyTable.h"

#include "ByteOrder.h"

namespace {

// The top bit of an entry's first byte is kEntryMark, so the decode keeps only bits 8-14 of the
// count. For example, 0x81 0x02 decodes to 0x0102, which is 258.
constexpr uint8_t kCountHighMask = 0x7F;

}  // namespace

CharGroup DecodeCharGroup(const uint8_t* tail) {
    CharGroup group;
    group.count = static_cast<uint16_t>((tail[0] & kCountHighMask) << 8 | tail[1]);
    group.first = ReadLE16(tail + 2);
    return group;
}

void EncodeCharGroup(CharGroup group, uint8_t* tail) {
    // Count bits above bit 14 are masked off, so only counts up to kMaxGroupCount survive the
    // round trip.
    tail[0] = static_cast<uint8_t>(kEntryMark | ((group.count >> 8) & kCountHighMask));
    tail[1] = static_cast<uint8_t>(group.count);
    WriteLE16(tail + 2, group.first);
}

KeyBlockSpan PyKeyBlocks(const uint8_t* data, size_t size) {
    // A table that was never loaded yields an empty span instead of one over null.
    if (data == nullptr) {
        return KeyBlockSpan{};
    }
    return KeyBlockSpan{data, size, kPyKeyLayout};
}

bool FindSyllableGroup(const KeyBlockSpan& span, const BucketTable* buckets,
                       std::string_view syllable, CharGroup& group) {
    KeyBlock block;
    if (!FindKeyBlock(span, buckets, syllable, block)) {
        return false;
    }
    // entriesOffset points at the 4 bytes that follow the matched key.
    group = DecodeCharGroup(span.data + block.entriesOffset);
    return true;
}

bool LoadPyKeyTable(const std::string& path, DataFileBuffer& table, BucketTable& buckets,
                    std::string& error) {
    // The file is checked in a local buffer. On any failure, table and buckets keep their old
    // contents.
    DataFileBuffer loaded;
    if (!LoadDataFile(path, kMinPyKeysSize, loaded, error)) {
        return false;
    }
    const KeyBlockSpan span = PyKeyBlocks(loaded.Data(), loaded.Size());
    if (!CheckKeyBlocks(span, error)) {
        error = path + ": " + error;
        return false;
    }
    BuildBucketTable(span, buckets);
    table = std::move(loaded);
    return true;
}
