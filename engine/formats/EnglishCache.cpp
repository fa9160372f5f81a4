// "workdata2.bin", little-endian:
//   4 bytes  the mark "ZEC" and the format number 2
//   8 bytes  the size of the "cedict_ts.u8" it was made from
//   4 bytes  the CRC-32 of that file
//   2 bytes  entry count; the value FFFF means a 4-byte count follows (the 16 bits cannot
//            hold the 120,000 entries of a full dictionary)
//   per entry: key (length-prefixed string: 4-byte length n, n bytes), 1 byte 0, 2 bytes
//            reserved value, pinyin (length-prefixed), English (length-prefixed)
#include "EnglishCache.h"

#include <algorithm>
#include <array>
#include <string>

#include "ByteOrder.h"
#include "LinePairFile.h"

namespace {

constexpr uint16_t kWideCountMark = 0xFFFF;
constexpr uint8_t kCacheMark[4] = {'Z', 'E', 'C', 2};
// The header is 16 bytes: the 4-byte mark, the 8-byte source size and the 4-byte CRC.
constexpr size_t kStampBytes = sizeof kCacheMark + 8 + 4;
constexpr uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr int kBitsPerByte = 8;
// The fewest bytes an entry takes: three empty strings, the byte and the reserved value.
constexpr size_t kMinEntryBytes = 4 + 1 + 2 + 4 + 4;

bool WriteBytes(std::FILE* file, const uint8_t* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

// Reads forward through the cache's bytes; every read checks that the bytes are there.
class CacheCursor {
  public:
    CacheCursor(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    // Every read advances m_pos only after checking Left(), so m_pos never passes m_size and this
    // subtraction never wraps.
    size_t Left() const { return m_size - m_pos; }
    bool Read16(uint16_t& value) {
        if (Left() < 2) {
            return false;
        }
        value = ReadLE16(m_bytes + m_pos);
        m_pos += 2;
        return true;
    }
    bool Read32(uint32_t& value) {
        if (Left() < 4) {
            return false;
        }
        value = ReadLE32(m_bytes + m_pos);
        m_pos += 4;
        return true;
    }
    bool Read8(uint8_t& value) {
        if (Left() < 1) {
            return false;
        }
        value = m_bytes[m_pos++];
        return true;
    }
    // A length-prefixed string as WriteLenString writes it.
    bool ReadString(AString& out) {
        uint32_t length = 0;
        // The length is compared with the bytes left before the string is built, so a length past
        // the end fails instead of being read.
        if (!Read32(length) || length > Left()) {
            return false;
        }
        out = AString(static_cast<int>(length), m_bytes + m_pos);
        m_pos += length;
        return true;
    }

  private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
};

bool ReadStamp(const uint8_t* bytes, size_t size, EnglishCacheStamp& stamp) {
    if (size < kStampBytes || !std::equal(std::begin(kCacheMark), std::end(kCacheMark), bytes)) {
        return false;
    }
    // The 64-bit size is read as two 32-bit halves, low half first, mirroring WriteEnglishCache.
    stamp.sourceSize = ReadLE32(bytes + 4) | uint64_t{ReadLE32(bytes + 8)} << 32;
    stamp.sourceCrc = ReadLE32(bytes + 12);
    return true;
}

bool ReadCount(CacheCursor& cursor, uint32_t& count) {
    uint16_t narrow = 0;
    if (!cursor.Read16(narrow)) {
        return false;
    }
    count = narrow;
    // A narrow count of FFFF is only the mark, and the real count is the 4-byte value that follows
    // it.
    return narrow != kWideCountMark || cursor.Read32(count);
}

bool ReadEntry(CacheCursor& cursor, EnglishCacheEntry& entry) {
    return cursor.ReadString(entry.word) && cursor.Read8(entry.reserved8) &&
           cursor.Read16(entry.reserved16) && cursor.ReadString(entry.pinyin) &&
           cursor.ReadString(entry.english);
}

}  // namespace

EnglishCacheStamp StampOfSource(const uint8_t* bytes, size_t size) {
    // The table is built once, on the first call. It is the reflected CRC-32 table for polynomial
    // EDB88320, and together with the all-ones start and the final inversion it gives the common
    // CRC-32.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < t.size(); ++i) {
            uint32_t c = i;
            for (int bit = 0; bit < kBitsPerByte; ++bit) {
                c = (c & 1) != 0 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> kBitsPerByte);
    }
    return EnglishCacheStamp{size, ~crc};
}

bool ReadEnglishCache(const uint8_t* bytes,
                      size_t size,
                      std::vector<EnglishCacheEntry>& entries,
                      EnglishCacheStamp& stamp,
                      std::string& error) {
    entries.clear();
    if (!ReadStamp(bytes, size, stamp)) {
        error = "no header of this cache format";
        return false;
    }
    CacheCursor cursor(bytes + kStampBytes, size - kStampBytes);
    uint32_t count = 0;
    if (!ReadCount(cursor, count)) {
        error = "cut short before the entry count";
        return false;
    }
    // For example, 150 bytes left allow at most 10 entries, which stops a damaged count from
    // forcing a huge resize.
    if (count > cursor.Left() / kMinEntryBytes) {
        error = "entry count " + std::to_string(count) + " larger than the file can hold";
        return false;
    }
    entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadEntry(cursor, entries[i])) {
            error = "entry " + std::to_string(i) + " damaged or cut short";
            entries.clear();
            return false;
        }
    }
    // Leftover bytes mean the count and the contents disagree, so the whole cache is refused.
    if (cursor.Left() != 0) {
        error = "bytes after the last of " + std::to_string(count) + " entries";
        entries.clear();
        return false;
    }
    return true;
}

bool WriteEnglishCache(std::FILE* file,
                       const std::vector<EnglishCacheEntry>& entries,
                       const EnglishCacheStamp& stamp) {
    uint8_t stampBytes[kStampBytes];
    std::copy(std::begin(kCacheMark), std::end(kCacheMark), stampBytes);
    WriteLE32(stampBytes + 4, static_cast<uint32_t>(stamp.sourceSize));
    WriteLE32(stampBytes + 8, static_cast<uint32_t>(stamp.sourceSize >> 32));
    WriteLE32(stampBytes + 12, stamp.sourceCrc);
    if (!WriteBytes(file, stampBytes, kStampBytes)) {
        return false;
    }
    const auto count = static_cast<uint32_t>(entries.size());
    uint8_t header[6];
    size_t headerBytes = 2;
    // Exactly 65535 entries also take the wide form, because that narrow value would read back as
    // the mark.
    if (count < kWideCountMark) {
        WriteLE16(header, static_cast<uint16_t>(count));
    } else {
        WriteLE16(header, kWideCountMark);
        WriteLE32(header + 2, count);
        headerBytes = 6;
    }
    bool ok = WriteBytes(file, header, headerBytes);
    for (const EnglishCacheEntry& entry : entries) {
        // The braces set the other two bytes to zero before reserved16 is written into them.
        uint8_t fixed[3] = {entry.reserved8};
        WriteLE16(fixed + 1, entry.reserved16);
        // The fields go out in the order ReadEntry expects: word, the reserved byte, the reserved
        // 16 bits, pinyin, English.
        WriteLenString(entry.word, file);
        ok = ok && WriteBytes(file, fixed, sizeof fixed);
        WriteLenString(entry.pinyin, file);
        WriteLenString(entry.english, file);
    }
    // std::ferror reports an error flag set by any earlier failed write on this stream.
    return ok && std::ferror(file) == 0;
}
