// "ch2pypz1.bin" and "ch2pypz2.bin": the readings of every GBK character with their tones
// and common-character flags. Read by the engine, written by the data build and by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GbkCharForms.h"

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

// Called with each record's index and the record; false stops the reading.
using PinyinZiRecordVisit = std::function<bool(size_t index, const PinyinZiRecord& record)>;

// Reads the file's bytes record by record into one record that each call reuses, so that a
// load allocates nothing per record. False with a reason (offset, what was expected) when
// they are not a whole table, and false when visit returns false (its error stands then).
bool VisitPinyinZiTable(const uint8_t* bytes,
                        size_t size,
                        PinyinZiTones tones,
                        const PinyinZiRecordVisit& visit,
                        std::string& error);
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
