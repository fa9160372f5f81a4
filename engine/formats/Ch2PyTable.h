// "ch2py.bin": the readings of the common characters (the 6763 of GB2312), in archive form.
// Read by the engine, written by the data build and by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ArchiveStream.h"
#include "GbkCharForms.h"
#include "RecordWalk.h"

constexpr const char* kCh2PyFileName = "ch2py.bin";
constexpr uint32_t kCh2PyMaxReadingBytes = 255;

struct Ch2PyRecord {
    GbkPairKey character{};
    std::vector<std::string> readings;
};

// One record as it lies in the file's bytes: the texts point into them. The readers reuse
// one view from record to record, so that a walk allocates nothing per record.
struct Ch2PyRecordView {
    GbkPairKey character{};
    std::vector<std::string_view> readings;
};

bool ReadCh2PyRecord(ByteCursor& in, Ch2PyRecordView& record);

// Walks the file's bytes: onCount(count) with the count the file announces, then
// visit(index, record) for each record. False with a reason (offset, what was expected) when
// they are not a whole table or a reading is longer than 255 bytes, and false when visit
// returns false (its error stands then).
template <typename OnCount, typename Visit>
bool WalkCh2PyTable(const uint8_t* bytes,
                    size_t size,
                    OnCount&& onCount,
                    Visit&& visit,
                    std::string& error) {
    ByteCursor in(bytes, size);
    uint32_t count = 0;
    if (!ReadArchiveCount(in, count, "record count")) {
        error = in.Error();
        return false;
    }
    onCount(size_t{count});
    Ch2PyRecordView record;
    return WalkRecords(in, count, record, ReadCh2PyRecord, visit, error);
}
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
