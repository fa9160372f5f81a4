// "ch2py.bin": the readings of the common characters (the 6763 of GB2312), in archive form.
// Read by the engine, written by the data build and by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GbkCharForms.h"

constexpr const char* kCh2PyFileName = "ch2py.bin";
constexpr uint32_t kCh2PyMaxReadingBytes = 255;

struct Ch2PyRecord {
    GbkPairKey character{};
    std::vector<std::string> readings;
};

// Called with each record's index and the record; false stops the reading.
using Ch2PyRecordVisit = std::function<bool(size_t index, const Ch2PyRecord& record)>;

// Reads the file's bytes record by record into one record that each call reuses. False with
// a reason (offset, what was expected) when they are not a whole table or a reading is
// longer than 255 bytes, and false when visit returns false (its error stands then).
bool VisitCh2PyTable(const uint8_t* bytes,
                     size_t size,
                     const Ch2PyRecordVisit& visit,
                     std::string& error);
// Takes the file's bytes; false with a reason (offset, what was expected) when they are not
// a whole table or a reading is longer than 255 bytes: records is then empty.
bool ReadCh2PyTable(const uint8_t* bytes,
                    size_t size,
                    std::vector<Ch2PyRecord>& records,
                    std::string& error);
// Builds the file's bytes; false with a reason for a reading longer than 255 bytes.
bool WriteCh2PyTable(const std::vector<Ch2PyRecord>& records,
                     std::vector<uint8_t>& bytes,
                     std::string& error);
