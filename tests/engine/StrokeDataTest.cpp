// The stroke table at run time: stroke keys, the stroke-prefix test on a small fixture, and
// missing or damaged files.
#include "StrokeData.h"

#include <gtest/gtest.h>

#include "CharDataFixture.h"

namespace {

struct StrokeKeyCase {
    char key;
    bool slashIsStroke;
    int want;
};

const StrokeKeyCase kStrokeKeyCases[] = {
    {'H', false, 0}, {'-', false, 0},  {'I', false, 1},  {'=', false, 1}, {'J', false, 2},
    {'[', false, 2}, {'K', false, 3},  {']', false, 3},  {'L', false, 4}, {';', false, 4},
    {'/', true, 4},  {'/', false, -1}, {'h', false, -1}, {'a', true, -1}, {'\0', true, -1},
};

TEST(StrokeKeys, KeysSelectTheirStrokeClass) {
    for (const StrokeKeyCase& c : kStrokeKeyCases) {
        SCOPED_TRACE(testing::Message() << "'" << c.key << "' slash=" << c.slashIsStroke);
        EXPECT_EQ(c.want, StrokeKeyToClass(c.key, c.slashIsStroke));
    }
}

class StrokeDataTest : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<StrokeEntry> entries = StrokeEntries({
            {"zhong", "中", "140"},  // vertical, turning, horizontal
            {"zhong", "钟", "200"},  // left-falling, horizontal, horizontal
            {"zhong", "种", "201"},
            {"zhong", "众", "234"},
            {"yi", "一", "000"},
            {"yi", "以", "400"},
            {"yi", "亿", "240"},
            {"a", "阿", "400"},
        });
        // yi: every character beginning with a horizontal stroke is in its first list, and
        // every one beginning left-falling, turning likewise.
        entries[1].record.first[0].allInFirstList = 1;
        entries[1].record.first[2].second[4].allInFirstList = 1;
        entries[1].record.first[2].second[4].third[0] = "";
        entries[1].record.first[2].second[4].third[3] = Gbk("亿").c_str();
        entries[2].record.wholeSyllable = 1;
        std::vector<uint8_t> bytes;
        WriteStrokeTable(entries, bytes);
        m_folder.Write(kStrokeFileName, AsText(bytes));
        std::string error;
        ASSERT_TRUE(LoadStrokeData(m_folder.Folder().c_str(), m_map, error)) << error;
    }

    TempFolder m_folder;
    StrokeMap m_map{16};
};

struct StrokePrefixCase {
    const char* syllable;
    const char* character;
    const char* keys;
    bool slashIsStroke;
    int want;
};

const StrokePrefixCase kStrokePrefixCases[] = {
    {"zhong", "中", "I", false, 1},
    {"zhong", "中", "=", false, 1},
    {"zhong", "中", "IL", false, 1},
    {"zhong", "中", "I;H", false, 1},
    {"zhong", "中", "I/H", true, 1},  // '/' is the turning key under ShuangPin scheme 0
    {"zhong", "中", "I/H", false, -1},
    {"zhong", "中", "ILH-", false, 1},  // a fourth key is not used
    {"zhong", "中", "ILI", false, 0},
    {"zhong", "中", "J", false, 0},
    {"zhong", "钟", "J", false, 1},
    {"zhong", "种", "JH", false, 1},
    {"zhong", "种", "JHH", false, 0},
    {"zhong", "种", "JHI", false, 1},
    {"zhong", "众", "JI", false, 0},
    {"zhong", "众", "J]", false, 1},
    {"zhong", "众", "J[", false, 0},
    {"zhog", "中", "I", false, 1},  // the syllable is expanded
    {"zhong", "中", "", false, -1},
    {"zhong", "中", "x", false, -1},
    {"zhong", "中", "Ix", false, -1},
    {"zhong", "中", "ILx", false, -1},
    {"zhang", "中", "I", false, -1},  // no data for the syllable
    {"a", "阿", "L", false, -1},      // not split by strokes
    {"yi", "一", "H", false, 1},      // all in the first list
    {"yi", "以", "H", false, 0},
    {"yi", "亿", "JL", false, 0},  // F(2, 4): only the first list counts
    {"yi", "亿", "JLK", false, 0},
    {"yi", "以", "L", false, 1},
};

TEST_F(StrokeDataTest, StrokePrefixOfACharacterInItsSyllable) {
    for (const StrokePrefixCase& c : kStrokePrefixCases) {
        SCOPED_TRACE(testing::Message() << c.syllable << " " << c.character << " \"" << c.keys
                                        << "\" slash=" << c.slashIsStroke);
        EXPECT_EQ(c.want, MatchStrokePrefix(m_map, c.syllable, Gbk(c.character).c_str(), c.keys,
                                            c.slashIsStroke));
    }
}

// A character list is walked character by character: the trail byte of one character and
// the lead byte of the next never pass for a third.
TEST_F(StrokeDataTest, ListsMatchWholeCharactersOnly) {
    const std::string list = Gbk("中钟");              // D6 D0 D6 D3
    const std::string straddling = list.substr(1, 2);  // D0 D6
    m_map.Find("zhong")->first[1].second[4].third[0] = list.c_str();
    EXPECT_EQ(1, MatchStrokePrefix(m_map, "zhong", list.c_str() + 2, "ILH", false));
    EXPECT_EQ(0, MatchStrokePrefix(m_map, "zhong", straddling.c_str(), "ILH", false));
}

TEST_F(StrokeDataTest, MissingOrDamagedFileLeavesAnEmptyTable) {
    std::vector<uint8_t> bytes;
    WriteStrokeTable(StrokeEntries({{"zhong", "中", "140"}, {"yi", "一", "000"}}), bytes);
    std::string countTooLarge = AsText(bytes);
    countTooLarge[0] = 9;
    std::string countTooSmall = AsText(bytes);
    countTooSmall[0] = 1;
    std::string syllableNotLetters = AsText(bytes);
    syllableNotLetters[syllableNotLetters.find("zhong")] = 'Z';
    std::string flagNotAFlag = AsText(bytes);
    flagNotAFlag[flagNotAFlag.find("zhong") + 5] = 7;  // the whole-syllable flag
    std::string oddList = AsText(bytes);
    oddList[oddList.find(Gbk("中")) - 4] = 1;  // the list's length cuts its character
    struct DamagedCase {
        const char* name;
        std::string bytes;
        bool missing;
    };
    const DamagedCase cases[] = {
        {"missing", "", true},
        {"empty", "", false},
        {"truncated", AsText(bytes).substr(0, bytes.size() - 7), false},
        {"count larger than the file", countTooLarge, false},
        {"bytes after the last entry (count too small)", countTooSmall, false},
        {"syllable not pinyin letters", syllableNotLetters, false},
        {"flag neither 0 nor 1", flagNotAFlag, false},
        {"half a character in a list", oddList, false},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.missing) {
            std::filesystem::remove(m_folder.File(kStrokeFileName));
        } else {
            m_folder.Write(kStrokeFileName, c.bytes);
        }
        std::string error;
        EXPECT_FALSE(LoadStrokeData(m_folder.Folder().c_str(), m_map, error));
        EXPECT_NE(std::string::npos, error.find(kStrokeFileName)) << error;
        EXPECT_EQ(0, m_map.GetCount());
        EXPECT_EQ(-1, MatchStrokePrefix(m_map, "zhong", Gbk("中").c_str(), "I", false));
    }
}

}  // namespace
