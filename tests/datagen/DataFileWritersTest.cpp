// The generator's output reads back through the engine's own readers.
#include <gtest/gtest.h>

#include "../common/TempFolder.h"
#include "CharOrderList.h"
#include "Ch2PyTable.h"
#include "DataFileIo.h"
#include "DataFileWriters.h"
#include "GbkBig5Table.h"
#include "OneKeyListWriter.h"
#include "PhraseText.h"
#include "PinyinZiTable.h"
#include "SmallContent.h"
#include "StrokeData.h"

namespace zlt::datagen {
namespace {

// Each test starts from a fresh TempFolder, with the files that WriteDataFiles builds from
// SmallContent in its "out" subfolder. The helpers then read those files back through the engine's
// loaders.
class DataFileWritersTest : public testing::Test {
  protected:
    // The data files are written again before every test. A failing ASSERT_TRUE here ends the
    // setup and prints the writer's error text.
    void SetUp() override {
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(WriteDataFiles(SmallContent(), m_folder.Folder() + "out", &written, &error))
            << error;
        // The writer reports the path of each file it wrote, and SmallContent yields 13 of them,
        // so adding or dropping an output file changes this count.
        EXPECT_EQ(13u, written.size());
        // m_out ends in a slash so that file names can be appended to it directly.
        m_out = m_folder.Folder() + "out/";
    }

    // Returns a written file's contents byte for byte, because the binary readers take a pointer
    // and a size.
    std::vector<uint8_t> Bytes(const char* name) {
        std::string text = TempFolder::Read(m_out + name);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // Number 1 picks the first reading table, and any other number picks the second. A failed
    // parse is recorded as a test failure, but the records gathered so far are still returned.
    std::vector<PinyinZiRecord> PinyinZi(int number, PinyinZiTones tones) {
        std::vector<uint8_t> bytes = Bytes(number == 1 ? "ch2pypz1.bin" : "ch2pypz2.bin");
        std::vector<PinyinZiRecord> records;
        std::string error;
        EXPECT_TRUE(ReadPinyinZiTable(bytes.data(), bytes.size(), tones, records, error)) << error;
        return records;
    }

    TempFolder m_folder;
    std::string m_out;
};

// Characters are split by GB2312 membership: 长 and 张 go to the first table and 丂 to the second.
// Each spelling drops the n of a final ng, so chang is stored as "chag".
TEST_F(DataFileWritersTest, ReadingTablesSplitByGb2312WithCompactSpellingsAndTones) {
    std::vector<PinyinZiRecord> first = PinyinZi(1, PinyinZiTones::Mask8);
    ASSERT_EQ(2u, first.size());  // 长 and 张, by GBK code
    EXPECT_EQ(ValueOf(ReadGbkPairKey(kChang.c_str())), ValueOf(first[0].character));
    ASSERT_EQ(2u, first[0].readings.size());
    EXPECT_EQ("chag", first[0].readings[0].pinyin);
    // In the Mask8 layout, tone t sets bit t-1. Chang's tone 2 gives 0x02 and zhang's tone 3 gives
    // 0x04.
    EXPECT_EQ(0x02, first[0].readings[0].tones);
    EXPECT_EQ("zhag", first[0].readings[1].pinyin);
    EXPECT_EQ(0x04, first[0].readings[1].tones);
    // Flag 1 comes from isCommon, which SmallContent sets only on 长.
    EXPECT_EQ(1, first[0].flags);  // common
    EXPECT_EQ(0, first[1].flags);

    std::vector<PinyinZiRecord> second = PinyinZi(2, PinyinZiTones::List16);
    ASSERT_EQ(1u, second.size());  // 丂
    ASSERT_EQ(1u, second[0].readings.size());
    EXPECT_EQ("kao", second[0].readings[0].pinyin);
    // In the List16 layout, each tone takes three bits with the first tone lowest. Tones {3, 4}
    // give 3 | 4<<3 = 35.
    EXPECT_EQ(3 | 4 << 3, second[0].readings[0].tones);  // tone list 3, then 4

    std::vector<uint8_t> bytes = Bytes(kCh2PyFileName);
    std::vector<Ch2PyRecord> common;
    std::string error;
    ASSERT_TRUE(ReadCh2PyTable(bytes.data(), bytes.size(), common, error)) << error;
    ASSERT_EQ(2u, common.size());  // GB2312 only
    EXPECT_EQ((std::vector<std::string>{"chag", "zhag"}), common[0].readings);
}

// MatchStrokePrefix answers 1 when the keys begin the character's strokes, 0 when they do not, and
// -1 for an unknown syllable. The syllable matters as well as the strokes: 张 matches "LH" under
// zhag, yet "L" under chang gives 0, because 张 has no chang reading.
TEST_F(DataFileWritersTest, StrokeTableAnswersPrefixesPerSyllable) {
    StrokeMap strokes{16};
    std::string strokeError;
    ASSERT_TRUE(LoadStrokeData(m_out.c_str(), strokes, strokeError)) << strokeError;
    struct Case {
        const char* syllable;
        // A reference to one of the SmallContent globals, which outlive the case table.
        const std::string& ch;
        const char* keys;
        int want;
    };
    const Case kCases[] = {
        {"zhang", kChang, "JHL", 1}, {"zhang", kChang, "H", 0},  {"zhag", kZhang, "LH", 1},
        {"kao", kKao, "HL", 1},      {"kao", kKao, "HI", 0},     {"chang", kZhang, "L", 0},
        {"ba", kChang, "J", -1},  // no such syllable: cannot tell
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.syllable) + " " + c.keys);
        EXPECT_EQ(c.want, MatchStrokePrefix(strokes, c.syllable, c.ch.c_str(), c.keys, false));
    }
}

// The three loaders must all succeed before any lookup. The pinyin index also reports the entry
// width it was written with.
TEST_F(DataFileWritersTest, PhrasesAreFiledUnderFullKeysAndInitialsByLevel) {
    DataFileBuffer text, pinyin, initials;
    uint16_t width = 0;
    BucketTable pinyinBuckets{}, initialsBuckets{};
    std::string error;
    ASSERT_TRUE(LoadPhraseText(m_out + kPhraseTextFileName, text, error)) << error;
    ASSERT_TRUE(LoadPinyinIndex(m_out + kPinyinIndexFileName, pinyin, width, pinyinBuckets, error));
    ASSERT_TRUE(LoadInitialsIndex(m_out + kInitialsIndexFileName, initials, initialsBuckets, error));
    EXPECT_EQ(kWideEntryWidth, width);

    // Finds the key's block in the chosen index, then turns each phrase reference in that block
    // into the phrase's text. An unknown key returns an empty list.
    auto phrasesUnder = [&](bool initialsIndex, const char* key) {
        KeyBlockSpan span = initialsIndex ? InitialsIndexBlocks(initials.Data(), initials.Size())
                                          : PinyinIndexBlocks(pinyin.Data(), pinyin.Size(), width);
        KeyBlock block;
        std::vector<std::string> found;
        if (!FindKeyBlock(span, initialsIndex ? &initialsBuckets : &pinyinBuckets, key, block))
            return found;
        for (const PhraseRef& ref : PhraseRefsOf(span, block, text.Size()))
            found.emplace_back(PhraseAt(text.Data(), text.Size(), ref.offset));
        return found;
    };
    EXPECT_EQ(std::vector<std::string>{kChang + kCheng}, phrasesUnder(false, "changcheng"));
    // The compact spelling finds the same phrase as the full one, so both forms of the key are
    // indexed.
    EXPECT_EQ(std::vector<std::string>{kChang + kCheng}, phrasesUnder(false, "chagcheg"));
    // 长长 has two readings in SmallContent, so it is filed under zhangzhang as well as changchang.
    EXPECT_EQ(std::vector<std::string>{kChang + kChang}, phrasesUnder(false, "zhangzhang"));
    // The levels come from SmallContent: 长城 has 20 and 长长 has 5.
    EXPECT_EQ((std::vector<std::string>{kChang + kCheng, kChang + kChang}),
              phrasesUnder(true, "cc"));  // level 20 before level 5
    EXPECT_EQ(std::vector<std::string>{kChang + kChang}, phrasesUnder(true, "zz"));
}

// Each syllable's candidates keep the order they have in SmallContent, where zhang lists 张 and
// then 长. The full and compact spellings lead to the same group.
TEST_F(DataFileWritersTest, CharacterOrderKeepsCandidateOrderPerSyllable) {
    DataFileBuffer keys, list;
    BucketTable buckets{};
    uint16_t recordWidth = 0;
    bool needsSave = false;
    std::string error;
    ASSERT_TRUE(LoadPyKeyTable(m_out + kPyKeysFileName, keys, buckets, error)) << error;
    ASSERT_TRUE(LoadCharOrderList(CharOrderPathsIn(m_out), kFixedOrder, list, recordWidth,
                                  needsSave, error))
        << error;
    for (const char* spelling : {"zhang", "zhag"}) {
        SCOPED_TRACE(spelling);
        CharGroup group;
        ASSERT_TRUE(FindSyllableGroup(PyKeyBlocks(keys.Data(), keys.Size()), &buckets, spelling,
                                      group));
        std::vector<GbkCode> chars = GroupChars(list, recordWidth, group);
        ASSERT_EQ(2u, chars.size());
        EXPECT_EQ(ValueOf(ReadGbkCode(kZhang.c_str())), ValueOf(chars[0]));
        EXPECT_EQ(ValueOf(ReadGbkCode(kChang.c_str())), ValueOf(chars[1]));
    }
}

// Each line ends in CRLF. Each letter is followed by its characters and a blank line, and only c
// and z appear.
TEST_F(DataFileWritersTest, OneKeyListAndBig5TableAreWritten) {
    EXPECT_EQ("c\r\n" + kChang + "\r\n\r\nz\r\n" + kZhang + kChang + "\r\n\r\n",
              TempFolder::Read(m_out + kOneKeyListFileName));
    GbkBig5Table table;
    std::string error;
    ASSERT_TRUE(LoadGbkBig5TableFile(m_out + kGbkBig5FileName, table, error)) << error;
    // SmallContent's single traditional form, 后 to 後, is found by its GBK code. A GBK code with no
    // entry gives an empty optional.
    EXPECT_EQ(MakeBig5Code(0xAB, 0xE1), table.Lookup(MakeGbkCode(0xBA, 0xF3)));
    EXPECT_FALSE(table.Lookup(MakeGbkCode(0x81, 0x40)).has_value());
}

}  // namespace
}  // namespace zlt::datagen
