// Sort comparisons shared by the engine's qsort calls.
#include "SortCompare.h"

#include <cstdint>
#include <cstring>

namespace {

// A sort entry is five 16-bit fields: table kind, slot, group, score, common prefix length.
constexpr int kSortEntryScoreOffset = 6;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int16_t SortValueOf(const void* entry) {
    int16_t value;
    std::memcpy(&value, static_cast<const char*>(entry) + kSortEntryScoreOffset, sizeof(value));
    return value;
}

}  // namespace

int CompareKeySlots(const void* a, const void* b) {
    // strcmp compares the bytes as unsigned char.
    return Sign(std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)));
}

int CompareSortValue(const void* a, const void* b) {
    return Sign(SortValueOf(a) - SortValueOf(b));
}
