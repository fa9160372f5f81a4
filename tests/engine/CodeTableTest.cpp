// The built-in code table keeps its lookup order.
#include <gtest/gtest.h>

#include "CodeTable.h"

namespace {

// One expected entry of the table, looked up by its index after the fill: the code typed, the GBK
// text it gives and its level.
struct CodeRow {
    int index;
    const char* code;
    const char* text;
    int level;
};

// Rows from the first index, the last and between, so that an entry that shifts by one place
// anywhere fails at least one row.
const CodeRow kCodeRows[] = {
    {0, "[rr", "\xB3\xC9\xB6\xE0", 15},  // first
    {12, "1,", "\xCD\xF2", 10},
    {36, "d", "\xB4\xF3", 99999},
    {72, "sl", "\xB5\xDA", 0},
    {74, "s", "\xB8\xF6", 13},
    {88, "zrr", "\xD6\xAE\xB6\xE0", 99999},  // last
};

TEST(CodeTable, FillsTheEntriesInLookupOrder) {
    CodeTable table;
    // An empty entry added beforehand must not change the size the fill ends with, which must
    // equal kCodeTableEntryCount.
    table.Add(CodeTableEntry());
    FillCodeTable(table);
    ASSERT_EQ(kCodeTableEntryCount, table.GetSize());
    for (const CodeRow& row : kCodeRows) {
        SCOPED_TRACE(row.code);
        EXPECT_STREQ(row.code, table[row.index].code.GetString());
        EXPECT_STREQ(row.text, table[row.index].text.GetString());
        EXPECT_EQ(row.level, table[row.index].level);
    }
}

}  // namespace
