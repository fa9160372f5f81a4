// The record loop of the table readers that hand out one record at a time.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "ByteStream.h"

// Reads `count` records from in with readRecord(in, record), which reuses one record, and
// calls visit(index, record) after each. False with in's error when a record does not read
// or with the trailing-bytes fault when data follows the last record; false when visit
// returns false (its error stands then).
template <typename Record, typename ReadRecord, typename Visit>
bool WalkRecords(ByteCursor& in,
                 size_t count,
                 Record& record,
                 ReadRecord&& readRecord,
                 Visit&& visit,
                 std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        if (!readRecord(in, record)) {
            error = in.Error();
            return false;
        }
        if (!visit(i, std::as_const(record))) {
            return false;
        }
    }
    if (!in.AtEnd()) {
        error = TrailingBytesFault(in, count);
        return false;
    }
    return true;
}
