// Character parts: loading the scrambled parts files (descrambled in memory), expansion in its three modes, and the search for characters holding given parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CharToolsFixture.h"
#include "DictTop.h"
#include "LinePairFile.h"

namespace {

class CharPartsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_folder.Write("ch2pypz1.bin", AsText(PinyinZiFileBytes({"好 hao3 flags=1",
                                                                 "妈 ma1 flags=2"},
                                                                PinyinZiTones::Mask8)));
        m_folder.Write("ch2py.bin", AsText(Ch2PyFileBytes({"好 hao"})));
        m_folder.Write(kCharPartsFileName,
                       CharPartsFileText({
                           {"好", "女子"},
                           {"妈", "女马"},
                           {"霜", "R相"},    // 'R' codes 雨
                           {"相", "木目"},
                           {"一", "一"},     // its own part
                           {"记", "讠己"},
                           {"巸", "巳已口"},  // holds 巳 and 已 for 己
                           {"晶", "日日日"},
                           {"环", "环"},     // self at one level; the base map splits it
                       }));
        m_folder.Write(kCharPartsBaseFileName, CharPartsFileText({
                                                   {"女", "く丿一"},
                                                   {"马", "23"},  // stroke digits: a base component
                                                   {"子", "了一"},
                                                   {"木", "十八"},
                                                   {"十", "12"},
                                                   {"环", "王不"},
                                               }));
        m_dict.LoadZiData(m_folder.Folder().c_str());
    }

    std::string Expand(const char* character, int mode) {
        AString out;
        m_dict.ExpandCharParts(out, AString(Gbk(character).c_str()), mode);
        return Text(out);
    }

    std::string Find(const std::vector<const char*>& parts, int scope) {
        AStringArray requested;
        for (const char* part : parts) {
            requested.Add(Gbk(part).c_str());
        }
        AString out;
        m_dict.FindZiByParts(out, requested, scope);
        return Text(out);
    }

    TempFolder m_folder;
    CDictTop m_dict;
};

struct ExpandCase {
    const char* character;
    int mode;
    const char* want;
};

TEST_F(CharPartsTest, ExpandsInEachMode) {
    const ExpandCase cases[] = {
        {"好", 0, "女子"},
        {"好", 1, "く丿一了一"},
        {"好", 2, "く丿一了一"},
        {"妈", 1, "く丿一23"},  // full expansion takes stroke digits as parts
        {"妈", 2, "く丿一马"},  // a base value of digits stays unexpanded
        {"霜", 0, "雨相"},
        {"霜", 1, "雨12八目"},
        {"一", 0, "一"},
        {"一", 1, "一"},
        {"环", 0, "环"},
        {"环", 1, "王不"},
        {"女", 0, "女"},       // only in the base map: not at one level
        {"女", 1, "く丿一"},
        {"木", 2, "十八"},     // 十's value holds digits
        {"木", 1, "12八"},
        {"丐", 1, "丐"},       // in neither map
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " mode " << c.mode);
        EXPECT_EQ(Gbk(c.want), Expand(c.character, c.mode));
    }
}

struct FindCase {
    std::vector<const char*> parts;
    int scope;
    const char* want;
};

TEST_F(CharPartsTest, FindsCharactersHoldingEveryPartFewerPartsFirst) {
    const FindCase cases[] = {
        {{"女"}, 0, "妈好"},       // 妈 expands to 8 bytes, 好 to 10
        {{"女", "子"}, 0, "好"},
        {{"女"}, 1, "好"},         // only the common characters
        {{"女"}, 2, "好"},         // only reading class 1
        {{"己"}, 0, "记巸"},       // 巳 with 已 stands for 己
        {{"言", "己"}, 0, "记"},   // the side form 讠 stands for 言
        {{"日"}, 0, "晶"},
        {{"雨"}, 0, ""},           // the letter code is not searched
        {{"女", "日"}, 0, ""},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts[0] << " scope " << c.scope);
        EXPECT_EQ(Gbk(c.want), Find(c.parts, c.scope));
    }
}

// The data folder is the program's, which a normal account cannot write: the parts files are
// descrambled in memory, and the folder holds the same files after loading as before.
TEST_F(CharPartsTest, LoadingWritesNothingIntoTheDataFolder) {
    const auto entries = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = entries();
    CDictTop dict;
    dict.LoadCharParts(m_folder.Folder().c_str());
    EXPECT_EQ(9, dict.m_partsMap.GetCount());
    EXPECT_EQ(6, dict.m_partsBaseMap.GetCount());
    EXPECT_EQ(before, entries());
}

TEST(CharParts, CyclesInTheDataEndInsteadOfRecursingForever) {
    TempFolder folder;
    folder.Write(kCharPartsFileName, CharPartsFileText({{"甲", "乙"}}));
    folder.Write(kCharPartsBaseFileName, CharPartsFileText({{"乙", "丙"}, {"丙", "乙"}}));
    CDictTop dict;
    dict.LoadCharParts(folder.Folder().c_str());
    AString out;
    dict.ExpandCharParts(out, AString(Gbk("甲").c_str()), 1);
    EXPECT_FALSE(out.IsEmpty());
    dict.ExpandPart(out, AString(Gbk("丙").c_str()), 2);
    EXPECT_FALSE(out.IsEmpty());
}

TEST(CharParts, MissingFilesLeaveEveryCharacterItsOwnPart) {
    TempFolder folder;
    CDictTop dict;
    dict.m_partsMap[Gbk("好").c_str()] = Gbk("女子").c_str();  // emptied by the load
    dict.LoadCharParts(folder.Folder().c_str());
    EXPECT_EQ(0, dict.m_partsMap.GetCount());
    AString out;
    dict.ExpandCharParts(out, AString(Gbk("好").c_str()), 1);
    EXPECT_EQ(Gbk("好"), Text(out));
    AStringArray parts;
    parts.Add(Gbk("女").c_str());
    dict.FindZiByParts(out, parts, 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(CharPartsFile, RefusesTextsThatWouldNotReadBackAsWritten) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteCharPartsFile({{"a", "b"}, {"c", ""}}, bytes));
    EXPECT_FALSE(WriteCharPartsFile({{"a", "b\nc"}}, bytes));
    EXPECT_FALSE(WriteCharPartsFile({{"a ", "b"}}, bytes));
    EXPECT_FALSE(WriteCharPartsFile({{"", "b"}}, bytes));
    EXPECT_FALSE(WriteCharPartsFile({{"a", std::string(kLinePairMaxLine + 1, 'x')}}, bytes));
}

}  // namespace
