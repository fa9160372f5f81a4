// "bihuaku.bin": known bytes, round trips and damaged files.
#include "StrokeTable.h"

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CharDataFixture.h"

namespace {

// Count, key length and key, the whole-syllable flag, then per first class a flag and per
// second class a flag and five strings.
constexpr size_t kEmptyRecordBytes = 31 * 4 + 125 * 4;

// Counts are little-endian: two bytes for the entry count, four for each length and flag. Records
// are written depth first: a first class's flag, then each of its second classes' flag followed by
// that class's five strings.
TEST(StrokeTable, WriterLaysOutKeyFlagsAndStringsInOrder) {
    std::vector<StrokeEntry> entries(1);
    entries[0].syllable = "ba";
    entries[0].record.wholeSyllable = 1;
    entries[0].record.first[0].allInFirstList = 2;
    entries[0].record.first[0].second[0].allInFirstList = 3;
    entries[0].record.first[0].second[0].third[1] = "xy";
    entries[0].record.first[4].second[4].third[4] = "z";
    std::vector<uint8_t> bytes;
    WriteStrokeTable(entries, bytes);

    // Count, key length, "ba", the 624-byte empty record (31 flags and 125 string lengths, four
    // bytes each), then the three string bytes "xy" and "z": 635 bytes.
    ASSERT_EQ(2 + 4 + 2 + kEmptyRecordBytes + 3, bytes.size());
    // 2 + 6 + 4 + 4 + 4 + 4 + 6 = 30 bytes, reaching through S(0, 0, 1).
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 30);
    const std::vector<uint8_t> want = {1, 0,                   // entry count
                                       2, 0, 0, 0, 'b', 'a',   // key
                                       1, 0, 0, 0,             // whole syllable
                                       2, 0, 0, 0,             // F(0)
                                       3, 0, 0, 0,             // F(0, 0)
                                       0, 0, 0, 0,             // S(0, 0, 0)
                                       2, 0, 0, 0, 'x', 'y'};  // S(0, 0, 1)
    EXPECT_EQ(want, head);
    // Depth-first order puts S(4, 4, 4) at the very end: its four-byte length 1, then 'z'.
    const std::vector<uint8_t> tail(bytes.end() - 5, bytes.end());
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0, 0, 'z'}), tail);  // S(4, 4, 4) comes last
}

// Each of the 125 strings gets its own number text, for example c=2, d=0, e=4 gives "204", and
// flags alternate with parity, so any index mixed up by the writer or reader shows as a mismatch.
TEST(StrokeTable, RoundTripGivesEveryFlagAndListBack) {
    std::vector<StrokeEntry> entries(2);
    entries[0].syllable = "zhong";
    entries[1].syllable = "a";
    entries[1].record.wholeSyllable = 1;
    for (int c = 0; c < kStrokeClassCount; ++c) {
        entries[0].record.first[c].allInFirstList = c % 2;
        for (int d = 0; d < kStrokeClassCount; ++d) {
            entries[0].record.first[c].second[d].allInFirstList = (c + d) % 2;
            for (int e = 0; e < kStrokeClassCount; ++e) {
                entries[0].record.first[c].second[d].third[e] =
                    AString(std::to_string(c * 100 + d * 10 + e).c_str());
            }
        }
    }
    std::vector<uint8_t> bytes;
    WriteStrokeTable(entries, bytes);
    std::vector<StrokeEntry> read;
    std::string error;
    ASSERT_TRUE(ReadStrokeTable(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(2u, read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const StrokeRecord& want = entries[i].record;
        const StrokeRecord& got = read[i].record;
        EXPECT_EQ(entries[i].syllable, read[i].syllable);
        EXPECT_EQ(want.wholeSyllable, got.wholeSyllable);
        for (int c = 0; c < kStrokeClassCount; ++c) {
            EXPECT_EQ(want.first[c].allInFirstList, got.first[c].allInFirstList);
            for (int d = 0; d < kStrokeClassCount; ++d) {
                EXPECT_EQ(want.first[c].second[d].allInFirstList,
                          got.first[c].second[d].allInFirstList);
                for (int e = 0; e < kStrokeClassCount; ++e) {
                    EXPECT_EQ(want.first[c].second[d].third[e], got.first[c].second[d].third[e]);
                }
            }
        }
    }
}

// A one-entry file used as the base that each damaged case cuts or overwrites.
std::vector<uint8_t> OneEntryFile() {
    std::vector<uint8_t> bytes;
    WriteStrokeTable(StrokeEntries({{"zhong", "中", "140"}}), bytes);
    return bytes;
}

TEST(StrokeTable, DamagedFilesGiveNoEntriesAndAReason) {
    const std::vector<uint8_t> whole = OneEntryFile();
    std::vector<uint8_t> countTooLarge = whole;
    // The count claims two entries, so the reader runs out of bytes for the second.
    countTooLarge[0] = 2;
    std::vector<uint8_t> hugeString = whole;
    // Byte 23 (2 count + 4 key length + 5 "zhong" + 4 whole-syllable flag + 4 F(0) + 4 F(0, 0)) is
    // the length of S(0, 0, 0), set far beyond the file.
    WriteLE32(hugeString.data() + 2 + 4 + 5 + 4 + 4 + 4, 0x7FFFFFFF);  // S(0, 0, 0)
    struct DamagedCase {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const DamagedCase cases[] = {
        {"empty", {}},
        {"count larger than the file", countTooLarge},
        {"key cut", std::vector<uint8_t>(whole.begin(), whole.begin() + 8)},
        {"record cut in its flags", std::vector<uint8_t>(whole.begin(), whole.begin() + 14)},
        {"last string cut", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"string length past the end", hugeString},
    };
    // At 8 bytes only two of "zhong"'s five bytes remain; at 14 the cut falls three bytes into the
    // whole-syllable flag.
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with one entry, so an empty result shows the reader clears it on
        // failure.
        std::vector<StrokeEntry> entries(1);
        std::string error;
        EXPECT_FALSE(ReadStrokeTable(c.bytes.data(), c.bytes.size(), entries, error));
        EXPECT_TRUE(entries.empty());
        // The reason must say at which offset reading failed.
        EXPECT_NE(std::string::npos, error.find("offset")) << error;
    }
}

}  // namespace
