// Layout, little-endian, read straight through:
//   0  4 bytes  not used (written as zeros)
//   4  16 bits  number of character records
//   6  records: the character's two GBK bytes in text order; 1 byte n, the number of readings;
//      n readings, each 1 byte length L, L bytes of pinyin, the tone field (1 byte in file 1,
//      2 bytes in file 2); 1 byte flags.
#include "PinyinZiTable.h"

#include <limits>

namespace {

constexpr size_t kUnusedHeaderBytes = 4;
constexpr size_t kMaxRecords = std::numeric_limits<uint16_t>::max();
constexpr size_t kMaxReadings = std::numeric_limits<uint8_t>::max();
constexpr size_t kMaxPinyinBytes = std::numeric_limits<uint8_t>::max();
constexpr uint16_t kMaxToneMask = std::numeric_limits<uint8_t>::max();

// Reads one reading: a length byte, that many pinyin bytes, then the tone field, which is one byte
// for Mask8 and a little-endian 16-bit value for any other tones value.
bool ReadReading(ByteCursor& in, PinyinZiTones tones, PinyinZiReadingView& reading) {
    uint8_t length = 0;
    const uint8_t* text = nullptr;
    if (!in.ReadU8(length, "reading length") || !in.ReadSpan(length, text, "reading text")) {
        return false;
    }
    // The view points at the bytes ReadSpan handed back and is not a copy, so it is only usable
    // while the source bytes live; ReadPinyinZiTable copies it into a std::string.
    reading.pinyin = std::string_view(reinterpret_cast<const char*>(text), length);
    if (tones == PinyinZiTones::Mask8) {
        uint8_t mask = 0;
        if (!in.ReadU8(mask, "tone mask")) {
            return false;
        }
        reading.tones = mask;
        return true;
    }
    return in.ReadLE16(reading.tones, "tone list");
}

// Bounds every count and length by the width of its field before anything is written, so the
// narrowing casts in WritePinyinZiTable keep their values; for example, a record with 256 readings
// would otherwise write a count byte of 0.
bool CheckWritable(const std::vector<PinyinZiRecord>& records,
                   PinyinZiTones tones,
                   std::string& error) {
    if (records.size() > kMaxRecords) {
        error = "more than " + std::to_string(kMaxRecords) + " records";
        return false;
    }
    for (const PinyinZiRecord& record : records) {
        if (record.readings.size() > kMaxReadings) {
            error = "a character with more than " + std::to_string(kMaxReadings) + " readings";
            return false;
        }
        for (const PinyinZiReading& reading : record.readings) {
            if (reading.pinyin.size() > kMaxPinyinBytes) {
                error = "a reading longer than " + std::to_string(kMaxPinyinBytes) + " bytes";
                return false;
            }
            // Only the one-byte tone field can overflow; the 16-bit field takes any uint16_t.
            if (tones == PinyinZiTones::Mask8 && reading.tones > kMaxToneMask) {
                error = "tone mask of '" + reading.pinyin + "' wider than 8 bits";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ReadPinyinZiHeader(ByteCursor& in, uint16_t& count) {
    return in.Skip(kUnusedHeaderBytes, "header") && in.ReadLE16(count, "record count");
}

// Stops at the first short read and returns false, leaving `record` partly filled; its readings
// are resized to the count byte first, so a count of 0 yields no readings.
bool ReadPinyinZiRecord(ByteCursor& in, PinyinZiTones tones, PinyinZiRecordView& record) {
    const uint8_t* character = nullptr;
    uint8_t count = 0;
    if (!in.ReadSpan(2, character, "character") || !in.ReadU8(count, "reading count")) {
        return false;
    }
    // The two bytes are taken lead first, in text order, which the writer mirrors with LeadByte
    // then TrailByte.
    record.character = MakeGbkPairKey(character[0], character[1]);
    record.readings.resize(count);
    for (PinyinZiReadingView& reading : record.readings) {
        if (!ReadReading(in, tones, reading)) {
            return false;
        }
    }
    return in.ReadU8(record.flags, "flags");
}

bool ReadPinyinZiTable(const uint8_t* bytes,
                       size_t size,
                       PinyinZiTones tones,
                       std::vector<PinyinZiRecord>& records,
                       std::string& error) {
    records.clear();
    // Copies each view into owned strings, since the views point into `bytes`; it returns true for
    // every record.
    const auto keep = [&records](size_t, const PinyinZiRecordView& view) {
        PinyinZiRecord& record = records.emplace_back();
        record.character = view.character;
        record.flags = view.flags;
        for (const PinyinZiReadingView& reading : view.readings) {
            record.readings.push_back({std::string(reading.pinyin), reading.tones});
        }
        return true;
    };
    if (!WalkPinyinZiTable(
            bytes, size, tones, [](size_t) {}, keep, error)) {
        // Cleared again on failure, so a damaged table never leaves a partial list of records.
        records.clear();
        return false;
    }
    return true;
}

bool WritePinyinZiTable(const std::vector<PinyinZiRecord>& records,
                        PinyinZiTones tones,
                        std::vector<uint8_t>& bytes,
                        std::string& error) {
    // Cleared first, so a failed check leaves `bytes` empty rather than holding an earlier table.
    bytes.clear();
    if (!CheckWritable(records, tones, error)) {
        return false;
    }
    ByteSink out(bytes);
    // The four unused header bytes are written as one zero 32-bit word.
    out.AppendLE32(0);
    // CheckWritable has already bounded the size to 65535, so this cast keeps it.
    out.AppendLE16(static_cast<uint16_t>(records.size()));
    for (const PinyinZiRecord& record : records) {
        out.AppendU8(LeadByte(record.character));
        out.AppendU8(TrailByte(record.character));
        out.AppendU8(static_cast<uint8_t>(record.readings.size()));
        for (const PinyinZiReading& reading : record.readings) {
            out.AppendU8(static_cast<uint8_t>(reading.pinyin.size()));
            out.AppendBytes(reading.pinyin.data(), reading.pinyin.size());
            if (tones == PinyinZiTones::Mask8) {
                out.AppendU8(static_cast<uint8_t>(reading.tones));
            } else {
                out.AppendLE16(reading.tones);
            }
        }
        out.AppendU8(record.flags);
    }
    return true;
}
