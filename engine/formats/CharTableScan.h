// The character reading tables read the quick way. A scan of "ch2pypz1.bin", "ch2pypz2.bin"
// or "ch2py.bin" hands on each record while the file so far is whole and every record passes
// the content checks of CharDataChecks.h, and gives false, saying nothing more, at the first
// thing that does not: a missing byte, a count past the data, a bad character, reading, tone
// field or flags, bytes after the last record. A sound file so loads in one pass with a
// single bounds test per field and no reason made ready; on false the engine drops what was
// handed on and reads the file again with the checked walk (WalkPinyinZiTable or
// WalkCh2PyTable with the record checks), which refuses it and names the fault. The scans
// take exactly what that walk and those checks take, so a file loads the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ArchiveStream.h"
#include "ByteOrder.h"
#include "Ch2PyTable.h"
#include "CharDataChecks.h"
#include "PinyinZiTable.h"

namespace char_table_scan {

// The bytes not read yet, read front to back; every take tests that they suffice.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : m_at(data), m_end(data + size) {}
    bool Has(size_t n) const { return n <= static_cast<size_t>(m_end - m_at); }
    bool AtEnd() const { return m_at == m_end; }
    const uint8_t* Take(size_t n) {
        const uint8_t* at = m_at;
        m_at += n;
        return at;
    }
    // An archive count (16 bits, or the escape and 32 bits); false when it does not fit.
    bool TakeArchiveCount(uint32_t& count) {
        if (!Has(sizeof(uint16_t))) {
            return false;
        }
        count = ReadLE16(Take(sizeof(uint16_t)));
        if (count != kArchiveCountEscape) {
            return true;
        }
        if (!Has(sizeof(uint32_t))) {
            return false;
        }
        count = ReadLE32(Take(sizeof(uint32_t)));
        return true;
    }

  private:
    const uint8_t* m_at;
    const uint8_t* m_end;
};

inline std::string_view TextAt(const uint8_t* at, size_t length) {
    return std::string_view(reinterpret_cast<const char*>(at), length);
}

constexpr size_t kPinyinZiUnusedBytes = 4;
constexpr size_t kCharacterBytes = 2;

}  // namespace char_table_scan

// "ch2pypz1.bin" or "ch2pypz2.bin" (layout in PinyinZiTable.cpp): onCount(count) with the
// count of the header, then store(record) for each record, one view reused throughout.
template <typename OnCount, typename Store>
bool ScanSoundPinyinZiTable(const uint8_t* bytes,
                            size_t size,
                            PinyinZiTones tones,
                            OnCount&& onCount,
                            Store&& store) {
    using namespace char_table_scan;
    Bytes in(bytes, size);
    if (!in.Has(kPinyinZiUnusedBytes + sizeof(uint16_t))) {
        return false;
    }
    in.Take(kPinyinZiUnusedBytes);
    const size_t count = ReadLE16(in.Take(sizeof(uint16_t)));
    onCount(count);
    const size_t toneBytes = tones == PinyinZiTones::Mask8 ? 1 : 2;
    PinyinZiRecordView record;
    for (size_t i = 0; i < count; ++i) {
        if (!in.Has(kCharacterBytes + 1)) {
            return false;
        }
        const uint8_t* character = in.Take(kCharacterBytes);
        if (!IsGbkDoubleByte(character[0], character[1])) {
            return false;
        }
        record.character = MakeGbkPairKey(character[0], character[1]);
        record.readings.resize(*in.Take(1));
        for (PinyinZiReadingView& reading : record.readings) {
            if (!in.Has(1)) {
                return false;
            }
            const size_t length = *in.Take(1);
            if (!in.Has(length + toneBytes)) {
                return false;
            }
            reading.pinyin = TextAt(in.Take(length), length);
            const uint8_t* tone = in.Take(toneBytes);
            reading.tones = toneBytes == 1 ? tone[0] : ReadLE16(tone);
            if (!AllLowerLetters(reading.pinyin) || !IsToneField(reading.tones, tones)) {
                return false;
            }
        }
        if (!in.Has(1)) {
            return false;
        }
        record.flags = *in.Take(1);
        if (!IsZiFlags(record.flags)) {
            return false;
        }
        store(std::as_const(record));
    }
    return in.AtEnd();
}

// "ch2py.bin" (layout in Ch2PyTable.cpp), the same way.
template <typename OnCount, typename Store>
bool ScanSoundCh2PyTable(const uint8_t* bytes, size_t size, OnCount&& onCount, Store&& store) {
    using namespace char_table_scan;
    Bytes in(bytes, size);
    uint32_t count = 0;
    if (!in.TakeArchiveCount(count)) {
        return false;
    }
    onCount(size_t{count});
    Ch2PyRecordView record;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t readings = 0;
        if (!in.Has(kCharacterBytes)) {
            return false;
        }
        const uint8_t* character = in.Take(kCharacterBytes);
        if (!IsGbkDoubleByte(character[0], character[1]) || !in.TakeArchiveCount(readings)) {
            return false;
        }
        record.character = MakeGbkPairKey(character[0], character[1]);
        record.readings.clear();
        // Each reading takes at least its length field: a damaged count ends with the data.
        for (uint32_t r = 0; r < readings; ++r) {
            if (!in.Has(sizeof(uint32_t))) {
                return false;
            }
            const uint32_t length = ReadLE32(in.Take(sizeof(uint32_t)));
            if (length > kCh2PyMaxReadingBytes || !in.Has(length)) {
                return false;
            }
            const std::string_view reading = TextAt(in.Take(length), length);
            if (!AllLowerLetters(reading)) {
                return false;
            }
            record.readings.push_back(reading);
        }
        store(std::as_const(record));
    }
    return in.AtEnd();
}
