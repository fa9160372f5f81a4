// The shared sort comparisons answer -1, 0 or 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "SortCompare.h"

namespace {

// One expected answer of CompareKeySlots for a pair of key slots; the cases below rely on it
// answering exactly -1, 0 or 1.
struct SlotCase {
    const char* a;
    const char* b;
    int want;
};

// "" before "a" shows a proper prefix sorts first; the last case passes only if byte 0xB0 counts
// as above 'a' (0x61), which holds for unsigned bytes but not for signed char.
const SlotCase kSlotCases[] = {
    {"ba", "ba", 0}, {"ba", "bai", -1},    {"zhong", "a", 1},
    {"", "a", -1},   {"\xB0\xA1", "a", 1},  // bytes compare unsigned
};

TEST(SortCompare, KeySlotsCompareBytesUnsigned) {
    for (const SlotCase& c : kSlotCases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(c.want, CompareKeySlots(c.a, c.b));
    }
}

// Five 16-bit fields with no padding, which the static_assert checks.
struct SortEntry {
    int16_t fields[5];  // table kind, slot, group, score, common prefix length
};
static_assert(sizeof(SortEntry) == 10);

// Only the score decides: low sorts first though its other fields are all larger, and sameScore
// differs elsewhere yet compares equal.
TEST(SortCompare, SortEntriesAscendByScore) {
    const SortEntry low = {{1, 0, 7, -300, 9}};
    const SortEntry high = {{0, 1, 2, 300, 1}};
    const SortEntry sameScore = {{0, 0, 0, 300, 0}};
    EXPECT_EQ(-1, CompareSortValue(&low, &high));
    EXPECT_EQ(1, CompareSortValue(&high, &low));
    EXPECT_EQ(0, CompareSortValue(&high, &sameScore));
}

}  // namespace
