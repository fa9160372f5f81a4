// "ch2pypz1.bin" and "ch2pypz2.bin": known bytes, round trips and damaged files.
#include "PinyinZiTable.h"

#include <gtest/gtest.h>

#include "CharDataFixture.h"

namespace {

TEST(PinyinZiTable, WriterLaysOutHeaderRecordsAndToneFields) {
    // Both files hold one record, and the two expected vectors match up to the reading text. The
    // tone field takes one byte in Mask8 and two in List16, so the List16 file is one byte longer.
    // The 5 before the letters is the reading's length, and the last byte is flags=1.
    const std::vector<uint8_t> file1 =
        PinyinZiFileBytes({"中 zhong1 zhong4 flags=1"}, PinyinZiTones::Mask8);
    const std::vector<uint8_t> want1 = {0, 0,   0,   0,   1,   0,   0xD6, 0xD0, 1,
                                        5, 'z', 'h', 'o', 'n', 'g', 0x09, 0x01};
    EXPECT_EQ(want1, file1);

    const std::vector<uint8_t> file2 =
        PinyinZiFileBytes({"中 zhong1 zhong4 flags=1"}, PinyinZiTones::List16);
    const std::vector<uint8_t> want2 = {0, 0,   0,   0,   1,   0,   0xD6, 0xD0, 1,
                                        5, 'z', 'h', 'o', 'n', 'g', 0x21, 0x00, 0x01};
    EXPECT_EQ(want2, file2);
}

TEST(PinyinZiTable, RoundTripGivesEveryRecordBack) {
    // The lines cover one and two readings, explicit flags and none, and a reading written without
    // a tone digit.
    const std::vector<std::string> lines = {"中 zhong1 zhong4 flags=1", "长 chang2 zhang3",
                                            "了 le5 liao3 flags=2", "吗 ma"};
    for (PinyinZiTones tones : {PinyinZiTones::Mask8, PinyinZiTones::List16}) {
        SCOPED_TRACE(static_cast<int>(tones));
        const std::vector<uint8_t> bytes = PinyinZiFileBytes(lines, tones);
        std::vector<PinyinZiRecord> records;
        std::string error;
        // ASSERT stops the case at a failed read and prints the reader's reason.
        ASSERT_TRUE(ReadPinyinZiTable(bytes.data(), bytes.size(), tones, records, error)) << error;
        ASSERT_EQ(lines.size(), records.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Each record read back is compared with the same line parsed directly, field by
            // field, including each reading's tones.
            const PinyinZiRecord want = ParsePinyinZiLine(lines[i], tones);
            EXPECT_EQ(ValueOf(want.character), ValueOf(records[i].character));
            EXPECT_EQ(want.flags, records[i].flags);
            ASSERT_EQ(want.readings.size(), records[i].readings.size());
            for (size_t r = 0; r < want.readings.size(); ++r) {
                EXPECT_EQ(want.readings[r].pinyin, records[i].readings[r].pinyin);
                EXPECT_EQ(want.readings[r].tones, records[i].readings[r].tones);
            }
        }
    }
}

struct ZiTableDamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Each file is either cut short at a different field or declares more records, text or readings
// than its bytes hold.
const ZiTableDamagedCase kZiTableDamagedCases[] = {
    {"empty", {}},
    {"header cut", {0, 0, 0}},
    {"count cut", {0, 0, 0, 0, 1}},
    {"count larger than the file", {0, 0, 0, 0, 2, 0, 0xD6, 0xD0, 0, 0}},
    {"reading text past the end", {0, 0, 0, 0, 1, 0, 0xD6, 0xD0, 1, 9, 'z', 'h'}},
    {"tone cut", {0, 0, 0, 0, 1, 0, 0xD6, 0xD0, 1, 1, 'a'}},
    {"flags cut", {0, 0, 0, 0, 1, 0, 0xD6, 0xD0, 1, 1, 'a', 1}},
    {"reading count of 255", {0, 0, 0, 0, 1, 0, 0xD6, 0xD0, 255, 1, 'a', 1, 1}},
};

TEST(PinyinZiTable, DamagedFilesGiveNoRecordsAndAReason) {
    for (const ZiTableDamagedCase& c : kZiTableDamagedCases) {
        SCOPED_TRACE(c.name);
        // The output starts with one element, so the check below shows that a failed read clears
        // it rather than just adding nothing.
        std::vector<PinyinZiRecord> records(1);
        std::string error;
        EXPECT_FALSE(ReadPinyinZiTable(c.bytes.data(), c.bytes.size(), PinyinZiTones::Mask8,
                                       records, error));
        EXPECT_TRUE(records.empty());
        // Every reason must name an offset.
        EXPECT_NE(std::string::npos, error.find("offset")) << error;
    }
}

TEST(PinyinZiTable, WriterRejectsWhatTheFormatCannotHold) {
    // These exceed, in turn, a reading count of one byte, a reading length of one byte, and an
    // 8-bit tone mask; the cases add 65536 records.
    PinyinZiRecord manyReadings{PairKey("中"), std::vector<PinyinZiReading>(256, {"a", 1}), 0};
    PinyinZiRecord longReading{PairKey("中"), {{std::string(256, 'a'), 1}}, 0};
    PinyinZiRecord wideMask{PairKey("中"), {{"a", 0x100}}, 0};
    struct RejectCase {
        const char* name;
        std::vector<PinyinZiRecord> records;
        PinyinZiTones tones;
    };
    const RejectCase cases[] = {
        {"256 readings", {manyReadings}, PinyinZiTones::Mask8},
        {"reading of 256 bytes", {longReading}, PinyinZiTones::List16},
        {"9-bit tone mask", {wideMask}, PinyinZiTones::Mask8},
        {"65536 records", std::vector<PinyinZiRecord>(65536), PinyinZiTones::Mask8},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is filled beforehand, so each rejection is seen to empty it.
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(WritePinyinZiTable(c.records, c.tones, bytes, error));
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The same 9-bit mask is accepted in List16, whose tone field is wider.
    EXPECT_TRUE(WritePinyinZiTable({wideMask}, PinyinZiTones::List16, bytes, error)) << error;
}

}  // namespace
