// "ch2py.bin": known bytes, round trips and damaged files.
#include "Ch2PyTable.h"

#include <gtest/gtest.h>

#include "CharDataFixture.h"

namespace {

TEST(Ch2PyTable, WriterUsesArchiveCountsAnd32BitLengths) {
    // Expected layout: a 16-bit little-endian record count (1, 0), the character's two bytes, a
    // 16-bit reading count (2, 0), then each reading as a 32-bit little-endian length (5, 0, 0, 0)
    // followed by its letters.
    const std::vector<uint8_t> want = {1,   0,   0xB3, 0xA4, 2, 0, 5, 0,   0,   0,   'c', 'h',
                                       'a', 'n', 'g',  5,    0, 0, 0, 'z', 'h', 'a', 'n', 'g'};
    EXPECT_EQ(want, Ch2PyFileBytes({"长 chang zhang"}));
}

TEST(Ch2PyTable, RoundTripGivesEveryRecordBack) {
    std::vector<Ch2PyRecord> records = {
        {PairKey("中"), {"zhong"}},
        {PairKey("长"), {"chang", "zhang"}},
        {PairKey("吗"), {}},
        {PairKey("啊"), {std::string(255, 'a')}},
    };
    // Enough records for the escaped 32-bit count.
    for (int i = 0; i < 70000; ++i) {
        records.push_back({MakeGbkPairKey(0xB0, 0xA1), {"a"}});
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteCh2PyTable(records, bytes, error)) << error;
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFF, bytes[1]);
    std::vector<Ch2PyRecord> read;
    ASSERT_TRUE(ReadCh2PyTable(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(records.size(), read.size());
    // Characters are compared through ValueOf, and readings keep their order and their 255-byte
    // maximum.
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(ValueOf(records[i].character), ValueOf(read[i].character)) << i;
        ASSERT_EQ(records[i].readings, read[i].readings) << i;
    }
}

struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// "reading of 256 bytes" has the 32-bit length 0, 1, 0, 0, which is 256, one over the limit; the
// escaped count names far more records than its ten bytes hold.
const DamagedCase kDamagedCases[] = {
    {"empty", {}},
    {"count larger than the file", {2, 0, 0xD6, 0xD0, 1, 0, 1, 0, 0, 0, 'a'}},
    {"huge escaped count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xD6, 0xD0, 0, 0}},
    {"character cut", {1, 0, 0xD6}},
    {"reading count larger than the record", {1, 0, 0xD6, 0xD0, 3, 0, 1, 0, 0, 0, 'a'}},
    {"reading of 256 bytes", {1, 0, 0xD6, 0xD0, 1, 0, 0, 1, 0, 0}},
    {"reading text past the end", {1, 0, 0xD6, 0xD0, 1, 0, 5, 0, 0, 0, 'a'}},
};

TEST(Ch2PyTable, DamagedFilesGiveNoRecordsAndAReason) {
    for (const DamagedCase& c : kDamagedCases) {
        SCOPED_TRACE(c.name);
        // Starting with one record shows that a failed read empties the output instead of keeping
        // its earlier contents.
        std::vector<Ch2PyRecord> records(1);
        std::string error;
        EXPECT_FALSE(ReadCh2PyTable(c.bytes.data(), c.bytes.size(), records, error));
        EXPECT_TRUE(records.empty());
        // Every reason must name the offset where reading failed.
        EXPECT_NE(std::string::npos, error.find("offset")) << error;
    }
}

// 256 bytes is one past the 255 that the round trip accepts; the failed write leaves no bytes and
// sets an error.
TEST(Ch2PyTable, WriterRejectsReadingsOver255Bytes) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(WriteCh2PyTable({{PairKey("中"), {std::string(256, 'a')}}}, bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
