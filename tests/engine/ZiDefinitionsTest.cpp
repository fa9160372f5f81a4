// Definitions of characters from "ZiDef.dic" and the English fallback for words.
#include <gtest/gtest.h>

#include "CharToolsFixture.h"
#include "DataScramble.h"
#include "DictTop.h"

namespace {

// SetUp writes two reading tables and a definition file, then loads only the readings. Each test
// loads the definitions itself, so it can check what changes before and after.
class ZiDefinitionsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_folder.Write("ch2pypz1.bin",
                       AsText(PinyinZiFileBytes({"中 zhong1 flags=1", "长 chang2 flags=2"},
                                                PinyinZiTones::Mask8)));
        m_folder.Write("ch2pypz2.bin",
                       AsText(PinyinZiFileBytes({"乒 ping1 flags=3"}, PinyinZiTones::List16)));
        m_folder.Write(kZiDefinitionFileName,
                       ZiDefinitionFileText({{"中", "middle"},
                                             {"乒", "ping"},
                                             {"丐", "beggar"},  // no readings
                                             {"长", "old"},
                                             {"长", "long"}}));  // the later line wins
        m_dict.LoadZiData(m_folder.Folder().c_str());
        m_dict.m_englishMap[AString(Gbk("中国").c_str())].english = "China";
    }

    std::string Definition(const std::string& text, uint16_t* flags = nullptr) {
        // Starting from "leftover" shows that a miss leaves the output empty rather than
        // unchanged.
        AString out("leftover");
        m_dict.GetZiDefinition(out, AString(text.c_str()), flags);
        return Text(out);
    }

    TempFolder m_folder;
    CDictTop m_dict;
};

struct DefinitionCase {
    const char* text;
    const char* want;
    uint16_t wantFlags;  // 0xFFFF: flags untouched
};

// Flags come from the character's reading table. 丐 has a definition but no readings and gets 0. 晓,
// known nowhere, leaves the flags untouched.
TEST_F(ZiDefinitionsTest, DefinitionOfTheFirstCharacterElseTheWordsEnglish) {
    EXPECT_EQ(1, m_dict.LoadZiDefinitions(m_folder.Folder().c_str()));
    const DefinitionCase cases[] = {
        {"中", "middle", 1},
        {"中国", "middle", 1},  // the first character's record comes first
        {"乒", "ping", 3},      // from the second reading table
        {"长", "long", 2},
        {"丐", "beggar", 0},
        {"晓", "", 0xFFFF},  // known nowhere
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t flags = 0xFFFF;
        EXPECT_EQ(Gbk(c.want), Definition(Gbk(c.text), &flags));
        EXPECT_EQ(c.wantFlags, flags);
    }
}

// With no definition for the first character, a word's English is used. A one-byte text is looked
// up the same way, and an empty text gives nothing.
TEST_F(ZiDefinitionsTest, WordsAndShortTextsNoRecordKnowsFallBackToEnglish) {
    m_dict.m_englishMap[AString(Gbk("国家").c_str())].english = "country";
    m_dict.m_englishMap[AString("x")].english = "one byte";
    m_dict.LoadZiDefinitions(m_folder.Folder().c_str());
    EXPECT_EQ("country", Definition(Gbk("国家")));
    EXPECT_EQ("one byte", Definition("x"));
    EXPECT_EQ("", Definition(""));
    EXPECT_EQ("", Definition(Gbk("国"), nullptr));
}

// Loading a definition makes 丐 known even though it still has no readings.
TEST_F(ZiDefinitionsTest, ACharacterWithOnlyADefinitionBecomesKnown) {
    EXPECT_FALSE(m_dict.IsKnownZi(Gbk("丐").c_str()));
    m_dict.LoadZiDefinitions(m_folder.Folder().c_str());
    EXPECT_TRUE(m_dict.IsKnownZi(Gbk("丐").c_str()));
    AStringArray readings;
    EXPECT_EQ(0, m_dict.GetReadings(PairKey("丐"), readings, true));
}

// Lines are cut at line feeds only; short lines and lines not starting with a character are
// skipped; a carriage return stays in the definition.
TEST(ZiDefinitionFile, ReadsLinesOfKnownBytes) {
    std::string text = Gbk("中") + " mid\r\n" + Gbk("国") + "\n" + "ab cd\n" + Gbk("长") + "=";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The plain text passes through DescrambleBuffer in place before ReadZiDefinitionFile reads
    // it.
    DescrambleBuffer(bytes.data(), bytes.data(), bytes.size());
    const std::vector<ZiDefinitionLine> lines = ReadZiDefinitionFile(bytes.data(), bytes.size());
    // "国" alone is too short and "ab cd" does not start with a character, so two lines remain. The
    // byte after the character is dropped, which is why "长=" gives an empty definition.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(PairKey("中"), lines[0].character);
    EXPECT_EQ("mid\r", lines[0].definition);
    EXPECT_EQ(PairKey("长"), lines[1].character);
    EXPECT_EQ("", lines[1].definition);
}

TEST(ZiDefinitionFile, MissingFileLeavesDefinitionsEmpty) {
    TempFolder folder;
    CDictTop dict;
    // A missing file still returns 1, and every definition stays empty.
    EXPECT_EQ(1, dict.LoadZiDefinitions(folder.Folder().c_str()));
    AString out;
    dict.GetZiDefinition(out, AString(Gbk("中").c_str()), nullptr);
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
