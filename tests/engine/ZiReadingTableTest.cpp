#include "ZiReadingTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct TestRecord {
    ZiReadingSpan readings;
    int mark = 0;
};

std::string Joined(const ZiReadingList& list) {
    std::string out;
    for (int i = 0; i < list.GetSize(); ++i) {
        out += (i == 0 ? "" : " ") + std::string(list[i].GetString());
    }
    return out;
}

}  // namespace

// Keys of the direct index and keys outside it (which only damaged data brings) are kept
// apart and found again; a key that was never added is not found, whether its slot lies in
// the index or not.
TEST(ZiReadingTableTest, FindsWhatWasAddedInsideAndOutsideTheIndex) {
    const GbkPairKey keys[] = {MakeGbkPairKey(0x81, 0x40), MakeGbkPairKey(0xFE, 0xFE),
                               MakeGbkPairKey(0xB0, 0xA1), MakeGbkPairKey('a', 'b'),
                               MakeGbkPairKey(0x80, 0x40), MakeGbkPairKey(0xB0, 0xFF)};
    SharedTextPool spellings;
    ZiReadingTable<TestRecord> table(spellings);
    EXPECT_EQ(nullptr, table.Find(keys[0]));
    for (int i = 0; i < 6; ++i) {
        table[keys[i]].mark = i + 1;
    }
    EXPECT_EQ(6, table.GetCount());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, table.Find(keys[i]));
        EXPECT_EQ(i + 1, table.Find(keys[i])->mark);
    }
    EXPECT_EQ(nullptr, table.Find(MakeGbkPairKey(0xB0, 0xA2)));
    EXPECT_EQ(nullptr, table.Find(MakeGbkPairKey('a', 'c')));
    table.RemoveAll();
    EXPECT_EQ(0, table.GetCount());
    EXPECT_EQ(nullptr, table.Find(keys[2]));
    EXPECT_EQ(nullptr, table.Find(keys[3]));
}

// Setting a record's readings again replaces them and leaves the other records' readings and
// the record's own fields as they were; spellings are shared between records.
TEST(ZiReadingTableTest, SetReadingsReplacesOnlyThatRecordsReadings) {
    SharedTextPool spellings;
    ZiReadingTable<TestRecord> table(spellings);
    const GbkPairKey zhong = MakeGbkPairKey(0xD6, 0xD0);
    const GbkPairKey other = MakeGbkPairKey(0xD6, 0xD1);
    const std::string_view first[] = {"zhong", "zhon"};
    const std::string_view second[] = {"zhong"};
    const std::string_view third[] = {"chong", "zhong", ""};
    table[zhong].mark = 7;
    table.SetReadings(table[zhong], first, 2);
    table.SetReadings(table[other], second, 1);
    table.SetReadings(table[zhong], third, 3);
    EXPECT_EQ("chong zhong ", Joined(table.Readings(*table.Find(zhong))));
    EXPECT_EQ("zhong", Joined(table.Readings(*table.Find(other))));
    EXPECT_EQ(7, table.Find(zhong)->mark);
    EXPECT_EQ(table.Readings(*table.Find(other))[0].GetString(),
              table.Readings(*table.Find(zhong))[1].GetString());
    table.ShrinkToFit();
    EXPECT_EQ("chong zhong ", Joined(table.Readings(*table.Find(zhong))));
}
