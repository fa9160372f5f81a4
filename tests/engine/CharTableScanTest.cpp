// The quick scan of the character reading tables against the checked walk: for a small sound
// file and every file made from it by cutting it short or by changing any one byte, the scan
// must take a file exactly when the walk and the record checks take it, and hand on the same
// records. A file the scan took wrongly would load unchecked data; one it refused wrongly only
// costs a second reading, but would also show a fault in the scan.
#include "CharTableScan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CharDataChecks.h"
#include "CharDataFixture.h"

namespace {

// Bytes tried at every place: the ends of each range a check draws, a letter out of case,
// a count escape and a small count.
constexpr uint8_t kSubstitutes[] = {0x00, 0x01, 0x03, 0x04, 0x1F, 0x20, 0x40, 0x7F, 0x80,
                                    0x81, 0xFE, 0xFF, 'A',  'a',  'z',  '{',  '`'};

// What a load took: each record as text, or nothing when the file was refused.
struct Taken {
    bool accepted = false;
    std::vector<std::string> records;
    bool operator==(const Taken&) const = default;
};

std::string Describe(const PinyinZiRecordView& record) {
    std::string text =
        std::to_string(ValueOf(record.character)) + " f" + std::to_string(record.flags);
    for (const PinyinZiReadingView& reading : record.readings) {
        text += " " + std::string(reading.pinyin) + "/" + std::to_string(reading.tones);
    }
    return text;
}

std::string Describe(const Ch2PyRecordView& record) {
    std::string text = std::to_string(ValueOf(record.character));
    for (const std::string_view reading : record.readings) {
        text += " " + std::string(reading);
    }
    return text;
}

// A refused file hands on nothing that counts.
Taken Verdict(bool accepted, std::vector<std::string> records) {
    return accepted ? Taken{true, std::move(records)} : Taken{};
}

// The checked walk's verdict: walk(visit, error) runs one of the walks with visit, and
// check(record, index, error) is the record check of its file.
template <typename Record, typename Walk, typename Check>
Taken WalkChecked(Walk walk, Check check) {
    std::vector<std::string> records;
    std::string error;
    std::string contentError;
    const bool walked = walk(
        [&](size_t index, const Record& record) {
            if (contentError.empty() && check(record, index, contentError)) {
                records.push_back(Describe(record));
            }
            return true;
        },
        error);
    return Verdict(walked && contentError.empty(), std::move(records));
}

const auto kIgnoreCount = [](size_t) {};

Taken ScanPinyinZi(const std::vector<uint8_t>& bytes, PinyinZiTones tones) {
    std::vector<std::string> records;
    const bool accepted = ScanSoundPinyinZiTable(
        bytes.data(), bytes.size(), tones, kIgnoreCount,
        [&records](const PinyinZiRecordView& record) { records.push_back(Describe(record)); });
    return Verdict(accepted, std::move(records));
}

Taken WalkPinyinZi(const std::vector<uint8_t>& bytes, PinyinZiTones tones) {
    return WalkChecked<PinyinZiRecordView>(
        [&](auto visit, std::string& error) {
            return WalkPinyinZiTable(bytes.data(), bytes.size(), tones, kIgnoreCount, visit, error);
        },
        [tones](const PinyinZiRecordView& record, size_t index, std::string& error) {
            return CheckPinyinZiRecord(record, index, tones, error);
        });
}

Taken ScanCh2Py(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> records;
    const bool accepted = ScanSoundCh2PyTable(
        bytes.data(), bytes.size(), kIgnoreCount,
        [&records](const Ch2PyRecordView& record) { records.push_back(Describe(record)); });
    return Verdict(accepted, std::move(records));
}

Taken WalkCh2Py(const std::vector<uint8_t>& bytes) {
    return WalkChecked<Ch2PyRecordView>(
        [&](auto visit, std::string& error) {
            return WalkCh2PyTable(bytes.data(), bytes.size(), kIgnoreCount, visit, error);
        },
        CheckCh2PyRecord);
}

// Every file made from sound by cutting it or changing one byte, with what made it.
template <typename Visit>
void ForEachVariant(const std::vector<uint8_t>& sound, Visit visit) {
    visit(sound, std::string("sound"));
    for (size_t length = 0; length < sound.size(); ++length) {
        visit(std::vector<uint8_t>(sound.begin(), sound.begin() + length),
              "cut to " + std::to_string(length));
    }
    std::vector<uint8_t> longer = sound;
    longer.push_back(0);
    visit(longer, std::string("a byte after the last record"));
    for (size_t at = 0; at < sound.size(); ++at) {
        for (const uint8_t value : kSubstitutes) {
            std::vector<uint8_t> changed = sound;
            changed[at] = value;
            visit(changed, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
    }
}

TEST(CharTableScan, TakesWhatTheCheckedWalkTakesInBothToneForms) {
    // An empty reading and a record of no readings are sound; the last record's flags sit
    // right at the end, where a cut shows whether the scan reads past the data.
    const std::vector<std::string> lines = {"中 zhong1 zhong4 flags=1", "长 chang2 zhang3 flags=3",
                                            "阿 flags=0", "晓 xiao3 flags=2"};
    for (const PinyinZiTones tones : {PinyinZiTones::Mask8, PinyinZiTones::List16}) {
        SCOPED_TRACE(tones == PinyinZiTones::Mask8 ? "tone masks" : "tone lists");
        std::vector<PinyinZiRecord> records;
        for (const std::string& line : lines) {
            records.push_back(ParsePinyinZiLine(line, tones));
        }
        records.push_back({PairKey("光"), {{"", 0}}, 1});
        std::vector<uint8_t> sound;
        std::string error;
        ASSERT_TRUE(WritePinyinZiTable(records, tones, sound, error)) << error;
        ASSERT_TRUE(ScanPinyinZi(sound, tones).accepted);
        int refused = 0;
        ForEachVariant(sound, [&](const std::vector<uint8_t>& bytes, const std::string& what) {
            const Taken walked = WalkPinyinZi(bytes, tones);
            EXPECT_EQ(walked, ScanPinyinZi(bytes, tones)) << what;
            refused += walked.accepted ? 0 : 1;
        });
        EXPECT_GT(refused, 0) << "the variants hold damaged files";
    }
}

TEST(CharTableScan, TakesWhatTheCheckedWalkTakesInTheArchiveForm) {
    std::vector<uint8_t> sound = Ch2PyFileBytes({"中 zhong", "长 chang zhang", "行"});
    ASSERT_TRUE(ScanCh2Py(sound).accepted);
    int refused = 0;
    ForEachVariant(sound, [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        const Taken walked = WalkCh2Py(bytes);
        EXPECT_EQ(walked, ScanCh2Py(bytes)) << what;
        refused += walked.accepted ? 0 : 1;
    });
    EXPECT_GT(refused, 0) << "the variants hold damaged files";
    // Counts in the escaped 32-bit form, for the file and for a record's readings, and a
    // reading of the longest length allowed and one byte longer.
    const std::vector<uint8_t> escaped = {0xFF, 0xFF, 1, 0, 0, 0, 0xD6, 0xD0, 0xFF, 0xFF,
                                          1,    0,    0, 0, 2, 0, 0,    0,    'z',  'h'};
    EXPECT_EQ(WalkCh2Py(escaped), ScanCh2Py(escaped));
    EXPECT_TRUE(ScanCh2Py(escaped).accepted);
    for (const size_t length : {kCh2PyMaxReadingBytes, kCh2PyMaxReadingBytes + 1}) {
        std::vector<uint8_t> bytes = {1, 0, 0xD6, 0xD0, 1, 0};
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(length >> shift));
        }
        bytes.insert(bytes.end(), length, 'a');
        SCOPED_TRACE(length);
        EXPECT_EQ(WalkCh2Py(bytes), ScanCh2Py(bytes));
        EXPECT_EQ(length == kCh2PyMaxReadingBytes, ScanCh2Py(bytes).accepted);
    }
}

}  // namespace
