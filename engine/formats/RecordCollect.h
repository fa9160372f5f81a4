// Gathers the records that a visiting table reader hands out one at a time, for the callers
// that want the whole table (the data build, its checks, the tests).
#pragma once

#include <cstddef>
#include <vector>

// visitTable(visit) runs the reader with visit; records holds a copy of each record when it
// returns true, and is empty when it returns false.
template <typename Record, typename VisitTable>
bool CollectRecords(std::vector<Record>& records, const VisitTable& visitTable) {
    records.clear();
    const bool whole = visitTable([&records](size_t, const Record& record) {
        records.push_back(record);
        return true;
    });
    if (!whole) {
        records.clear();
    }
    return whole;
}
