// The text of each kind of candidate, and of records that point nowhere.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

// Declares no members of its own; each test uses the engine and helpers that EngineFixture
// provides.
class CandidateText : public EngineFixture {};

// Stores the offset as three big-endian bytes with the top bit of the first byte set; offset 5
// gives 0x80 0x00 0x05, and 0x7FFFFF gives 0xFF 0xFF 0xFF.
CandidateRecord PhraseCandidateAt(int offset) {
    CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
    record.payload[0] = static_cast<uint8_t>(0x80 | (offset >> 16));
    record.payload[1] = static_cast<uint8_t>(offset >> 8);
    record.payload[2] = static_cast<uint8_t>(offset);
    return record;
}

// Stores the index as two little-endian bytes, so index 1 gives 0x01 0x00 and 0xFFFF gives 0xFF
// 0xFF.
CandidateRecord VModeAt(int index) {
    CandidateRecord record = MakeCandidateRecord(CAND_VMODE);
    record.payload[0] = static_cast<uint8_t>(index);
    record.payload[1] = static_cast<uint8_t>(index >> 8);
    return record;
}

struct TextCase {
    const char* name;
    CandidateRecord record;
    const char* want;
};

TEST_F(CandidateText, EachKindGivesItsText) {
    // Two phrases: offset 0 and offset 5.
    HoldPhrases(std::string("\xD6\xD0\xB9\xFA", 4) + '\0' + "\xC8\xCB\xC3\xF1" + '\0');
    engine.m_specialText = "2024";
    engine.m_vmodeTexts.Add("alpha");
    engine.m_vmodeTexts.Add("beta");
    // The held phrase bytes total 10 (two 4-byte texts, each ended by a zero), so offset 10 is
    // exactly the size, and v-mode index 2 equals the two added texts.
    const TextCase cases[] = {
        {"char", MakeCharCandidate("\xB0\xA1"), "\xB0\xA1"},
        {"first phrase", PhraseCandidateAt(0), "\xD6\xD0\xB9\xFA"},
        {"second phrase", PhraseCandidateAt(5), "\xC8\xCB\xC3\xF1"},
        {"phrase at the size", PhraseCandidateAt(10), ""},
        {"phrase far beyond", PhraseCandidateAt(0x7FFFFF), ""},
        {"special", MakeCandidateRecord(CAND_SPECIAL), "2024"},
        {"v-mode", VModeAt(1), "beta"},
        {"v-mode at the size", VModeAt(2), ""},
        {"v-mode far beyond", VModeAt(0xFFFF), ""},
        {"none", MakeCandidateRecord(CAND_NONE), ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "old" shows that a record pointing nowhere clears the output rather than
        // leaving its earlier text.
        AString out("old");
        engine.BuildCandidateText(c.record, out);
        EXPECT_STREQ(c.want, out.GetString());
    }
}

// No phrase bytes are held here, so even offset 0 lies past the data and gives empty text.
TEST_F(CandidateText, PhraseWithoutPhraseDataIsEmpty) {
    AString out("old");
    engine.BuildCandidateText(PhraseCandidateAt(0), out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(CandidateText, PinyinsOfACharacterWithSeveralReadings) {
    WriteReadings({{"\xC1\xCB", {"le", "liao"}}, {"\xB0\xA1", {"a"}}});
    Open();
    AStringArray readings;
    const int count = engine.GetPinyinsOfChar("\xC1\xCB", readings);
    ASSERT_EQ(3, count);  // le, liao and its short form lio
    EXPECT_EQ(count, readings.GetSize());
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const AString& r = readings[i];
        found += (r == "le" || r == "liao" || r == "lio") ? 1 : 0;
    }
    EXPECT_EQ(3, found);
    EXPECT_EQ(1, engine.GetPinyinsOfChar("\xB0\xA1", readings));
    // A single lead byte is not a whole two-byte character and yields no readings.
    EXPECT_EQ(0, engine.GetPinyinsOfChar("\xB0", readings));
}

}  // namespace
