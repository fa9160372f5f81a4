// "ch2pypz1.bin" and "ch2pypz2.bin": the readings of every GBK character with their tones
// and common-character flags. Read by the engine, written by the data build and by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteStream.h"
#include "GbkCharForms.h"
#include "RecordWalk.h"

// The path is made from the data folder and the file number 1 or 2.
constexpr const char* kPinyinZiPathFormat = "%sch2pypz%d.bin";

// The two files differ only in the width of a reading's tone field.
enum class PinyinZiTones {
    Mask8 = 1,   // file 1: a tone mask, bit k = tone k + 1
    List16 = 2,  // file 2: up to five tone numbers in 3-bit fields, lowest first, 0 ends
};

struct PinyinZiReading {
    std::string pinyin;  // as the data spells it, without tone
    uint16_t tones = 0;  // file 1 uses the low 8 bits
};

struct PinyinZiRecord {
    GbkPairKey character{};
    std::vector<PinyinZiReading> readings;
    uint8_t flags = 0;
};

// One record as it lies in the file's bytes: the texts point into them. The readers reuse
// one view from record to record, so that a walk allocates nothing per record.
struct PinyinZiReadingView {
    std::string_view pinyin;
    uint16_t tones = 0;
};
struct PinyinZiRecordView {
    GbkPairKey character{};
    std::vector<PinyinZiReadingView> readings;
    uint8_t flags = 0;
};

// The header: the unused bytes, then the record count.
bool ReadPinyinZiHeader(ByteCursor& in, uint16_t& count);
bool ReadPinyinZiRecord(ByteCursor& in, PinyinZiTones tones, PinyinZiRecordView& record);

// Walks the file's bytes: onCount(count) with the count the header announces, then
// visit(index, record) for each record. False with a reason (offset, what was expected) when
// they are not a whole table, and false when visit returns false (its error stands then).
template <typename OnCount, typename Visit>
bool WalkPinyinZiTable(const uint8_t* bytes,
                       size_t size,
                       PinyinZiTones tones,
                       OnCount&& onCount,
                       Visit&& visit,
                       std::string& error) {
    ByteCursor in(bytes, size);
    uint16_t count = 0;
    if (!ReadPinyinZiHeader(in, count)) {
        error = in.Error();
        return false;
    }
    onCount(size_t{count});
    PinyinZiRecordView record;
    return WalkRecords(
        in, count, record,
        [tones](ByteCursor& cursor, PinyinZiRecordView& next) {
            return ReadPinyinZiRecord(cursor, tones, next);
        },
        visit, error);
}
// Takes the file's bytes; false with a reason (offset, what was expected) when they are not
// a whole table: records is then empty.
bool ReadPinyinZiTable(const uint8_t* bytes,
                       size_t size,
                       PinyinZiTones tones,
                       std::vector<PinyinZiRecord>& records,
                       std::string& error);
// Builds the file's bytes; false with a reason for what the format cannot hold (more than
// 65535 records, 255 readings, a reading of more than 255 bytes, a tone value too wide).
bool WritePinyinZiTable(const std::vector<PinyinZiRecord>& records,
                        PinyinZiTones tones,
                        std::vector<uint8_t>& bytes,
                        std::string& error);
