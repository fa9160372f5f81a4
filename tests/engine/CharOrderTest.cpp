// The syllable key table, the character order lists, the stored spelling and promotion.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/TempFolder.h"
#include "AString.h"
#include "CharOrderList.h"
#include "DictTop.h"
#include "DictFixture.h"
#include "ExactKeySpelling.h"
#include "PinyinText.h"
#include "PyKeyTable.h"

namespace {

// The engine's pinyin syllables.
std::vector<std::string> Syllables() {
    // Collects every entry of SyllableTable in table order.
    std::vector<std::string> syllables;
    for (int i = 0; i < kSyllableCount; ++i) {
        syllables.push_back(SyllableTable[i].syllable);
    }
    return syllables;
}

// Expected spellings for one syllable: phraseKeys from PhraseKeySpellings, keyTable from
// KeyTableSpellings, each in the order the function returns them.
struct SpellingCase {
    const char* syllable;
    std::vector<std::string> phraseKeys;
    std::vector<std::string> keyTable;
};

// The key table may hold fewer forms than the phrase keys: hug and xio appear only in the phrase
// forms.
TEST(StoredSpelling, GivesCompactShortAndFullForms) {
    const SpellingCase cases[] = {
        {"zhang", {"zhag", "zhang"}, {"zhag", "zhang"}},
        {"huang", {"hug", "huag", "huang"}, {"huag", "huang"}},
        {"xiao", {"xio", "xiao"}, {"xiao"}},
        {"ju", {"jv", "ju"}, {"jv", "ju"}},
        {"juan", {"juan"}, {"juan"}},
        {"lv", {"lv"}, {"lv"}},
        {"lue", {"lue"}, {"lue"}},
        {"ang", {"ag", "ang"}, {"ag", "ang"}},
        {"yao", {"yao"}, {"yao"}},  // too short to shorten
        {"a", {"a"}, {"a"}},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.syllable);
        EXPECT_EQ(c.phraseKeys, PhraseKeySpellings(c.syllable));
        EXPECT_EQ(c.keyTable, KeyTableSpellings(c.syllable));
    }
}

TEST(StoredSpelling, EverySpellingExpandsBackToItsSyllable) {
    for (const std::string& syllable : Syllables()) {
        for (const std::string& spelling : PhraseKeySpellings(syllable)) {
            AString expanded(spelling.c_str());
            // NormalizePinyin expands the stored form in place, so every shortened form must turn
            // back into exactly its syllable.
            NormalizePinyin(expanded);
            EXPECT_STREQ(syllable.c_str(), static_cast<const char*>(expanded)) << spelling;
        }
    }
}

TEST(StoredSpelling, EveryTypedFormOfASyllableFindsItsGroupInTheKeyTable) {
    std::string description;
    for (const std::string& syllable : Syllables()) {
        // One line per syllable, all with the same placeholder character; the real codes are set
        // after parsing.
        description += syllable + " 中\n";
    }
    std::vector<SyllableRecord> records;
    std::string error;
    ASSERT_TRUE(ParseSyllableDescription(description, records, error)) << error;
    for (size_t i = 0; i < records.size(); ++i) {
        // This gives each record its own two-byte code: the lead byte steps every 190 records and
        // the trail byte runs from 0x40. For example, i = 195 gives lead 0x82 and trail 0x45.
        records[i].chars = {static_cast<char>(0x81 + i / 190), static_cast<char>(0x40 + i % 190)};
    }
    CharOrderBytes bytes;
    ASSERT_TRUE(WriteCharOrder(records, bytes, error)) << error;
    // The bucket table is built from the key span before any lookup and is passed to each
    // FindSyllableGroup call.
    const KeyBlockSpan span = PyKeyBlocks(bytes.keyTable.data(), bytes.keyTable.size());
    BucketTable buckets;
    BuildBucketTable(span, buckets);
    for (const std::string& syllable : Syllables()) {
        CharGroup full;
        ASSERT_TRUE(FindSyllableGroup(span, &buckets, syllable, full)) << syllable;
        for (const std::string& typed : PhraseKeySpellings(syllable)) {
            CharGroup group;
            const std::string looked = RespellForExactLookup(typed);
            // Typed forms shorter than three letters are skipped unless they are the syllable
            // itself or its compact spelling.
            if (typed.size() < 3 && typed != syllable && typed != CompactSpelling(syllable)) {
                continue;
            }
            ASSERT_TRUE(FindSyllableGroup(span, &buckets, looked, group)) << typed;
            // A typed form must land on the same group as the full syllable, with the same first
            // index and the same count.
            EXPECT_EQ(full.first, group.first) << typed;
            EXPECT_EQ(full.count, group.count) << typed;
        }
    }
}

// Each line holds a syllable followed by its characters in order; 48 characters in all.
const char* const kOrderDescription =
    "zha 扎炸渣眨\n"
    "zhang 张章长涨掌丈仗帐杖胀账障\n"
    "zhao 找照招朝赵兆\n"
    "huang 黄皇荒晃慌煌\n"
    "xiao 小笑校效晓销消\n"
    "ju 局居举句据巨具\n"
    "lue 略掠\n"
    "lv 旅绿率律\n";

// Returns the characters of the group the typed form finds, or an empty list when the lookup
// fails. The list is read as 2-byte records.
std::vector<std::string> CharsFor(const CharOrderBytes& bytes, const std::string& typed) {
    const KeyBlockSpan span = PyKeyBlocks(bytes.keyTable.data(), bytes.keyTable.size());
    BucketTable buckets;
    BuildBucketTable(span, buckets);
    CharGroup group;
    std::vector<std::string> chars;
    if (!FindSyllableGroup(span, &buckets, RespellForExactLookup(typed), group)) {
        return chars;
    }
    DataFileBuffer list;
    list.Assign(bytes.fixedOrder.data(), bytes.fixedOrder.size());
    // Each GBK code is split back into its lead and trail bytes to give a two-byte string.
    for (GbkCode code : GroupChars(list, kPlainRecordWidth, group)) {
        chars.push_back({static_cast<char>(LeadByte(code)), static_cast<char>(TrailByte(code))});
    }
    return chars;
}

TEST(PyKeyTable, ShortAndFullInputFindTheSameCharacters) {
    const CharOrderBytes bytes = CharOrderFrom(kOrderDescription);
    const std::vector<std::vector<std::string>> sameGroups = {
        {"zhang", "zhag"}, {"huang", "huag", "hug"}, {"xiao", "xio"},
        {"ju", "jv"},      {"lue", "lve"},
    };
    for (const std::vector<std::string>& typed : sameGroups) {
        const std::vector<std::string> want = CharsFor(bytes, typed[0]);
        ASSERT_FALSE(want.empty()) << typed[0];
        for (const std::string& form : typed) {
            EXPECT_EQ(want, CharsFor(bytes, form)) << form;
        }
    }
    EXPECT_EQ(Gbk("张"), CharsFor(bytes, "zhag").at(0));
    // zha keeps its own group: the compact zhag belongs to zhang only.
    EXPECT_EQ(Gbk("扎"), CharsFor(bytes, "zha").at(0));  // zhag is not taken for zha
    EXPECT_EQ(Gbk("旅"), CharsFor(bytes, "lv").at(0));
    // Forms with no group give an empty result. zh is no syllable, zhan and a have no line in the
    // description, and zz is no pinyin.
    EXPECT_TRUE(CharsFor(bytes, "zh").empty());
    EXPECT_TRUE(CharsFor(bytes, "zhan").empty());
    EXPECT_TRUE(CharsFor(bytes, "a").empty());
    EXPECT_TRUE(CharsFor(bytes, "zz").empty());
}

TEST(PyKeyTable, WritesKnownBytes) {
    const CharOrderBytes bytes = CharOrderFrom("zhang 张章\nba 八\n");
    // Keys are written sorted, so ba comes first even though zhang comes first in the input. The
    // compact zhag and the full zhang carry identical trailing bytes, and the table ends with a
    // zero byte.
    std::string table = "ba" + std::string("\x80\x01\x00\x00", 4) + "zhag" +
                        std::string("\x80\x02\x01\x00", 4) + "zhang" +
                        std::string("\x80\x02\x01\x00", 4) + std::string(1, '\0');
    table.resize(kMinPyKeysSize, '\0');
    // The character list follows key order and is padded with zeros to kMinCharListSize, like the
    // key table.
    std::string list = Gbk("八张章");
    list.resize(kMinCharListSize, '\0');
    EXPECT_EQ(Bytes(table), bytes.keyTable);
    EXPECT_EQ(Bytes(list), bytes.fixedOrder);
}

TEST(PyKeyTable, WriterRefusesWhatTheTableCannotHold) {
    const struct {
        const char* what;
        std::vector<SyllableRecord> records;
    } cases[] = {
        {"capital", {{"Zhang", Gbk("张")}}},
        {"empty syllable", {{"", Gbk("张")}}},
        {"no characters", {{"zhang", ""}}},
        {"odd bytes", {{"zhang", Gbk("张") + "a"}}},
        {"repeated", {{"zhang", Gbk("张")}, {"zhang", Gbk("章")}}},
        {"too many", {{"a", std::string(2 * (kMaxGroupCount + 1), '\xB0')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharOrderBytes bytes;
        std::string error;
        EXPECT_FALSE(WriteCharOrder(c.records, bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

class CharOrderFiles : public testing::Test {
protected:
    // Saves the lists built from kOrderDescription into a new temporary folder before each test,
    // then finds their paths.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SaveCharOrder(m_folder.Folder(), CharOrderFrom(kOrderDescription), error));
        m_paths = CharOrderPathsIn(m_folder.Folder());
    }
    // The list, its record width and the save flag are all written through the members, so a test
    // can check them after each load.
    bool Load(int choice) {
        std::string error;
        return LoadCharOrderList(m_paths, choice, m_list, m_width, m_needsSave, error);
    }

    TempFolder m_folder;
    CharOrderPaths m_paths;
    DataFileBuffer m_list;
    uint16_t m_width = kPlainRecordWidth;
    bool m_needsSave = false;
};

TEST_F(CharOrderFiles, LoadsTheListTheChoiceNames) {
    ASSERT_TRUE(Load(kFixedOrder));
    EXPECT_EQ(kPlainRecordWidth, m_width);
    EXPECT_FALSE(std::filesystem::exists(m_paths.adjustedOrder));

    // The adjusted list is first made as a byte-for-byte copy of the fixed list. Its size equals
    // the fixed list's, and it needs no save.
    ASSERT_TRUE(Load(kAdjustedOrder));  // first copied from the fixed list
    EXPECT_EQ(kPlainRecordWidth, m_width);
    EXPECT_EQ(std::filesystem::file_size(m_paths.fixedOrder),
              std::filesystem::file_size(m_paths.adjustedOrder));
    EXPECT_FALSE(m_needsSave);

    // The learned list is built in memory with 3-byte records and is not written to disk;
    // m_needsSave tells the caller to save it.
    ASSERT_TRUE(Load(kAutoOrder));  // made from the fixed list, saved by the caller
    EXPECT_EQ(kAutoRecordWidth, m_width);
    EXPECT_TRUE(m_needsSave);
    EXPECT_FALSE(std::filesystem::exists(m_paths.autoOrder));
    const size_t chars = 48;
    // 48 characters of 3 bytes each, plus one closing zero byte: 145 bytes.
    EXPECT_EQ(chars * 3 + 1, m_list.Size());
    std::string error;
    ASSERT_TRUE(SaveAutoOrderList(m_paths.autoOrder, m_list, m_width, error)) << error;
    m_needsSave = false;
    // The second load reads the saved file, so no further save is asked for.
    ASSERT_TRUE(Load(kAutoOrder));
    EXPECT_FALSE(m_needsSave);
    EXPECT_EQ(chars * 3 + 1, m_list.Size());
}

// After a failed load, the list and width from the last good load stay unchanged together.
TEST_F(CharOrderFiles, FailedLoadKeepsTheListAndItsWidthTogether) {
    ASSERT_TRUE(Load(kFixedOrder));
    const size_t size = m_list.Size();
    std::filesystem::remove(m_paths.fixedOrder);
    EXPECT_FALSE(Load(kAutoOrder));  // neither learned nor fixed list on disk
    EXPECT_EQ(kPlainRecordWidth, m_width);
    EXPECT_EQ(size, m_list.Size());
    // Learning needs the learned list: a 2-byte list is never written as 3-byte records.
    const CharGroup group{4, 0};
    // Promotion needs 3-byte records, so with the 2-byte width it refuses and changes nothing.
    EXPECT_FALSE(PromoteCharInList(m_list, m_width, group, MakeGbkCode(0xD4, 0xFA)));
    std::string error;
    EXPECT_FALSE(SaveAutoOrderList(m_paths.autoOrder, m_list, m_width, error));
    EXPECT_FALSE(std::filesystem::exists(m_paths.autoOrder));
}

TEST(CharOrderList, ConvertsToTheLearnedListWithAClosingZero) {
    // 40 two-byte characters followed by four zero bytes; the zeros make no records.
    const std::vector<uint8_t> fixed = Bytes(std::string(2 * 40, '\xB0') + std::string(4, '\0'));
    const std::vector<uint8_t> automatic = ConvertToAutoOrder(fixed.data(), fixed.size());
    // 40 records of 3 bytes plus the closing zero give 121 bytes; each new record's count byte,
    // such as automatic[2], starts at 0.
    ASSERT_EQ(40u * 3 + 1, automatic.size());
    EXPECT_EQ(0, automatic[2]);
    EXPECT_EQ(0, automatic.back());
    const std::vector<uint8_t> small = Bytes(std::string(2 * 3, '\xB0'));
    // A list too small to fill the minimum is padded to kMinCharListSize.
    EXPECT_EQ(kMinCharListSize, ConvertToAutoOrder(small.data(), small.size()).size());
}

// A learned list of one group; characters are named by their trail byte 'a', 'b', ...
DataFileBuffer LearnedGroup(const std::vector<uint8_t>& frequencies) {
    // Each record holds lead byte 0xB0, trail byte 'a' + i and a count byte; one zero byte closes
    // the list.
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        bytes.insert(bytes.end(), {0xB0, static_cast<uint8_t>('a' + i), frequencies[i]});
    }
    bytes.push_back(0);
    DataFileBuffer list;
    list.Assign(bytes.data(), bytes.size());
    return list;
}

// Writes each record's trail letter followed by its count, such as "c31 ".
std::string OrderOf(const DataFileBuffer& list, size_t count) {
    std::string order;
    for (size_t i = 0; i < count; ++i) {
        order += static_cast<char>(list.Data()[i * 3 + 1]);
        order += std::to_string(list.Data()[i * 3 + 2]) + " ";
    }
    return order;
}

struct PromoteCase {
    const char* what;
    std::vector<uint8_t> frequencies;
    char chosen;
    bool changed;
    const char* order;
};

TEST(CharOrderList, PromotesAChosenCharacter) {
    // A group whose counts are all zero is first given 31, 30, 29, ..., so {0,0,0} reads back as
    // a31 b30 c29 before the chosen character is raised. In the third case d rises from 17 to 19:
    // it passes c at 18 but not b at 20.
    const PromoteCase cases[] = {
        {"fresh group, third becomes first", {0, 0, 0, 0}, 'c', true, "c31 a31 b30 d28 "},
        {"fresh group, second passes the first", {0, 0, 0}, 'b', true, "b31 a31 c29 "},
        {"raised by two passes lower or equal ones", {31, 20, 18, 17}, 'd', true, "a31 b20 d19 c18 "},
        {"30 rises by one", {31, 30, 5}, 'b', true, "b31 a31 c5 "},
        {"top jumps to the front", {31, 29, 31, 10}, 'c', true, "c31 a30 b28 d26 "},
        {"not in the group", {0, 0}, 'z', false, "a31 b30 "},
        {"group of one", {0}, 'a', false, "a31 "},
    };
    for (const PromoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        DataFileBuffer list = LearnedGroup(c.frequencies);
        // CharGroup takes the count first and then the index of its first record.
        const CharGroup group{static_cast<uint16_t>(c.frequencies.size()), 0};
        EXPECT_EQ(c.changed, PromoteCharInList(list, kAutoRecordWidth, group,
                                               MakeGbkCode(0xB0, static_cast<uint8_t>(c.chosen))));
        EXPECT_EQ(c.order, OrderOf(list, c.frequencies.size()));
    }
}

TEST(CharOrderList, NeverPromotesPastTheList) {
    DataFileBuffer list = LearnedGroup({0, 0, 0});
    // The groups are {3,1}, which runs one record past the end, {40,0}, which is far too long,
    // {2,0xFFFF}, which starts beyond the list, and {0,0}, which is empty.
    const struct { uint16_t count, first; } groups[] = {{3, 1}, {40, 0}, {2, 0xFFFF}, {0, 0}};
    for (const auto& g : groups) {
        EXPECT_FALSE(PromoteCharInList(list, kAutoRecordWidth, CharGroup{g.count, g.first},
                                       MakeGbkCode(0xB0, 'b')));
        EXPECT_TRUE(GroupChars(list, kAutoRecordWidth, CharGroup{g.count, g.first}).empty() ||
                    g.count == 0);
    }
    DataFileBuffer none;
    EXPECT_FALSE(PromoteCharInList(none, kAutoRecordWidth, CharGroup{1, 0}, MakeGbkCode(0xB0, 'a')));
    // Refused groups leave the list untouched: the counts stay zero and are not given the starting
    // values.
    EXPECT_EQ("a0 b0 c0 ", OrderOf(list, 3));
}

}  // namespace
