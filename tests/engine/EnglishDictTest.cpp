// English glosses: the CC-CEDICT line form, loading the dictionary and its cache (also when
// the cache is damaged), and the pinyin text of characters and words.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "CedictText.h"
#include "CharToolsFixture.h"
#include "DictTop.h"
#include "EnglishCache.h"

namespace {

// One input line and its expected parts; word, pinyin and english are checked only when isEntry is
// true.
struct CedictCase {
    const char* line;
    bool isEntry;
    const char* word;
    const char* pinyin;
    const char* english;
};

// From the cases: the word is the second field, pinyin is lowercased with its spaces collapsed,
// slashes and spaces around the gloss are trimmed while inner slashes stay, leading whitespace and
// a trailing CR are ignored, and text without slashes becomes the gloss; comment lines, lines
// starting with an ASCII letter, unclosed or missing brackets and a one-byte word are rejected.
TEST(CedictText, ParsesEntryLinesAndSkipsTheRest) {
    const CedictCase cases[] = {
        {"中國 中国 [Zhong1 guo2] /China/", true, "中国", "zhong1 guo2", "China"},
        {"\t 中國 中国 [Zhong1 guo2] /China/\r", true, "中国", "zhong1 guo2", "China"},
        {"甲 乙 [ jia3  ] /a/b/", true, "乙", "jia3", "a/b"},
        {"甲,乙 [x] / gloss  /  ", true, "乙", "x", "gloss"},
        {"甲乙[x] no slashes", true, "甲乙", "x", "no slashes"},
        {"甲 乙 [x]", true, "乙", "x", ""},
        {"# 中國 中国 [Zhong1 guo2] /China/", false, "", "", ""},
        {"A 中国 [Zhong1 guo2] /China/", false, "", "", ""},
        {"中國 中国 [Zhong1 guo2 /China/", false, "", "", ""},
        {"中國 中国 /China/", false, "", "", ""},
        {"中 \xE4 [x] /one byte word/", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const CedictCase& c : cases) {
        SCOPED_TRACE(c.line);
        CedictLine parsed;
        // ASSERT, so a wrong verdict stops the case before its fields are compared.
        ASSERT_EQ(c.isEntry, ParseCedictLine(c.line, parsed));
        if (c.isEntry) {
            EXPECT_EQ(c.word, parsed.word);
            EXPECT_EQ(c.pinyin, parsed.pinyin);
            EXPECT_EQ(c.english, parsed.english);
        }
    }
}

// The rest of an over-long line is never read as a line of its own.
TEST(CedictText, OverLongLinesAreSkippedWhole) {
    // The first line is kCedictMaxLine bytes of filler and then a whole entry; that entry must be
    // thrown away with the line, the next read gives its second copy, and a last line without a
    // newline is still returned before end of file.
    TempFolder folder;
    const std::string tail = "中國 中国 [Zhong1 guo2] /China/";
    const std::string path = folder.Write(
        "d.u8", std::string(kCedictMaxLine, 'x') + tail + "\n" + tail + "\nlast");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    std::string line;
    bool tooLong = false;
    ASSERT_TRUE(ReadCedictLine(file, line, tooLong));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ("", line);
    ASSERT_TRUE(ReadCedictLine(file, line, tooLong));
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(tail, line);
    ASSERT_TRUE(ReadCedictLine(file, line, tooLong));
    EXPECT_EQ("last", line);
    EXPECT_FALSE(ReadCedictLine(file, line, tooLong));
    std::fclose(file);
}

// Besides good entries, the text holds a repeated word whose later entry must win ("o4
// o4|second"), a word with no GBK form, invalid UTF-8 and an ASCII-first line.
const char kDictionary[] =
    "# CC-CEDICT\n"
    "#! entries=5\n"
    "中國 中国 [Zhong1 guo2] /China/\n"
    "國家 国家 [guo2 jia1] /country/nation/state/\n"
    "長城 长城 [Chang2 cheng2] /Great Wall/\n"
    "哦哦 哦哦 [o2 o2] /first/\n"
    "哦哦 哦哦 [o4 o4] /second/\n"
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 \xF0\x9F\x98\x80\xF0\x9F\x98\x80 [x] /no GBK form/\n"
    "\xC3\x28\xC3 \xE4\xB8 [bad] /bad UTF-8/\n"
    "Latin 拉丁 [La1 ding1] /skipped: ASCII first/\n";

// Bytes before the entry count: mark, source size, source checksum.
constexpr size_t kHeader = 16;

// The stamp the loader compares with a cache, taken over the whole dictionary text.
EnglishCacheStamp StampOf(const std::string& source) {
    return StampOfSource(reinterpret_cast<const uint8_t*>(source.data()), source.size());
}

// The cache with its stamp's size and checksum moved by the given amounts.
std::string Restamped(std::string cache, uint8_t sizeStep, uint8_t crcStep) {
    // Offsets 4 and 12 lie inside the stamp's size and checksum fields, so changing one byte at
    // either makes the cache belong to another source.
    cache[4] = static_cast<char>(cache[4] + sizeStep);
    cache[12] = static_cast<char>(cache[12] + crcStep);
    return cache;
}

class EnglishDictTest : public testing::Test {
  protected:
    // The reading table that GetWordPinyin draws on; "guag" is a shorthand reading whose expansion
    // the pinyin test expects as well.
    void SetUp() override {
        m_folder.Write("ch2pypz1.bin", AsText(PinyinZiFileBytes({"长 chang2 zhang3 flags=1",
                                                                 "光 guag1 flags=1",
                                                                 "了 le5 liao3 flags=1"},
                                                                PinyinZiTones::Mask8)));
    }

    std::string English(CDictTop& dict, const char* word) {
        const EnglishEntry* entry = dict.m_englishMap.Find(AString(Gbk(word).c_str()));
        return entry == nullptr ? "<none>" : Text(entry->pinyin) + "|" + Text(entry->english);
    }

    // The dictionary lies in the data folder, its cache in a folder of its own.
    int Load(CDictTop& dict) {
        // The cache folder has to be set before loading, or the cache would not land in m_cache.
        dict.SetCacheFolder(m_cache.Folder().c_str());
        return dict.LoadEnglishDict(m_folder.Folder().c_str());
    }

    std::string CachePath() const { return m_cache.File(kEnglishCacheFileName); }

    TempFolder m_folder;
    TempFolder m_cache;
};

// The first load parses and writes the cache; with the dictionary deleted, a second load must
// rebuild the same number of entries from the cache alone.
TEST_F(EnglishDictTest, ParsesTheDictionaryAndWritesTheCache) {
    m_folder.Write(kCedictFileName, kDictionary);
    CDictTop dict;
    EXPECT_EQ(1, Load(dict));
    EXPECT_EQ("zhong1 guo2|China", English(dict, "中国"));
    EXPECT_EQ("guo2 jia1|country/nation/state", English(dict, "国家"));
    EXPECT_EQ("o4 o4|second", English(dict, "哦哦"));
    EXPECT_EQ("<none>", English(dict, "拉丁"));
    // The line of bad UTF-8 keeps its bounded, converted word or is skipped: never a crash,
    // never an entry with an empty key.
    EXPECT_EQ(nullptr, dict.m_englishMap.Find(AString()));
    EXPECT_TRUE(std::filesystem::exists(CachePath()));

    // The next start takes the cache alone.
    std::filesystem::remove(m_folder.File(kCedictFileName));
    CDictTop again;
    Load(again);
    EXPECT_EQ(dict.m_englishMap.GetCount(), again.m_englishMap.GetCount());
    EXPECT_EQ("zhong1 guo2|China", English(again, "中国"));
    EXPECT_EQ("chang2 cheng2|Great Wall", English(again, "长城"));
}

// A cache of three entries or fewer does not stop the parse: its entry, with reserved16 of 7, is
// kept next to the parsed ones, and a second load finds the same count.
TEST_F(EnglishDictTest, ACacheOfThreeEntriesOrFewerIsFollowedByAParse) {
    std::vector<EnglishCacheEntry> entries = {{AString(Gbk("旧的").c_str()), 0, 7, "jiu4 de5", "old"}};
    std::FILE* file = std::fopen(CachePath().c_str(), "wb");
    ASSERT_TRUE(WriteEnglishCache(file, entries, StampOf(kDictionary)));
    std::fclose(file);
    m_folder.Write(kCedictFileName, kDictionary);
    CDictTop dict;
    Load(dict);
    EXPECT_EQ("jiu4 de5|old", English(dict, "旧的"));
    EXPECT_EQ(7, dict.m_englishMap.Find(AString(Gbk("旧的").c_str()))->reserved16);
    EXPECT_EQ("zhong1 guo2|China", English(dict, "中国"));
    CDictTop again;
    Load(again);
    EXPECT_EQ(dict.m_englishMap.GetCount(), again.m_englishMap.GetCount());
}

struct EnglishDamageCase {
    const char* name;
    std::string bytes;
};

// Whatever is wrong with the cache, the dictionary is parsed and a sound cache replaces it.
TEST_F(EnglishDictTest, ADamagedCacheFallsBackToParsing) {
    m_folder.Write(kCedictFileName, kDictionary);
    CDictTop reference;
    Load(reference);
    const std::string sound = TempFolder::Read(CachePath());
    // Keeps every cut point used by the cases inside the sound cache.
    ASSERT_GT(sound.size(), 20u);
    const EnglishDamageCase cases[] = {
        {"empty", ""},
        {"header only", sound.substr(0, kHeader)},
        {"count only", sound.substr(0, kHeader + 2)},
        {"cut in an entry", sound.substr(0, sound.size() - 3)},
        {"count larger than the entries",
         sound.substr(0, kHeader) + std::string("\x40\x00", 2) + sound.substr(kHeader + 2)},
        {"huge string length",
         sound.substr(0, kHeader + 2) + "\xFF\xFF\xFF\x7F" + sound.substr(kHeader + 6)},
        {"bytes after the last entry", sound + "junk"},
        {"wide count mark without its count", sound.substr(0, kHeader) + "\xFF\xFF\x01"},
        {"no header (made before caches were stamped)", sound.substr(kHeader)},
        {"another source size", Restamped(sound, 1, 0)},
        {"another source checksum", Restamped(sound, 0, 1)},
    };
    for (const EnglishDamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_cache.Write(kEnglishCacheFileName, c.bytes);
        CDictTop dict;
        Load(dict);
        EXPECT_EQ(reference.m_englishMap.GetCount(), dict.m_englishMap.GetCount());
        EXPECT_EQ("zhong1 guo2|China", English(dict, "中国"));
        EXPECT_EQ(sound.size(), TempFolder::Read(CachePath()).size());
    }
}

// With neither file present, the load still returns 1 and writes no cache, and the report lists
// the dictionary as optional with its name in the reason.
TEST_F(EnglishDictTest, NoDictionaryAndNoCacheLeaveTheMapAndFolderAlone) {
    CDictTop dict;
    EXPECT_EQ(1, Load(dict));
    EXPECT_EQ(0, dict.m_englishMap.GetCount());
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
    const DataLoadProblem* problem = dict.LoadReport().Find(kCedictFileName);
    ASSERT_NE(nullptr, problem);
    EXPECT_EQ(DataFileNeed::Optional, problem->need);
    EXPECT_NE(std::string::npos, problem->reason.find(kCedictFileName));
}

// A dictionary replaced by another of the same size is parsed again: the cache of the old
// one would keep its glosses.
TEST_F(EnglishDictTest, ACacheOfAnotherDictionaryIsMadeAgain) {
    m_folder.Write(kCedictFileName, kDictionary);
    CDictTop first;
    Load(first);
    std::string changed = kDictionary;
    changed.replace(changed.find("/China/"), 7, "/Chine/");
    m_folder.Write(kCedictFileName, changed);
    CDictTop second;
    Load(second);
    EXPECT_EQ("zhong1 guo2|Chine", English(second, "中国"));
    CDictTop third;
    Load(third);
    EXPECT_EQ("zhong1 guo2|Chine", English(third, "中国"));
}

// The data folder is the program's folder in an installation: nothing is written there,
// and the glosses, which only the character tools show, wait for their first use.
TEST_F(EnglishDictTest, GlossesLoadOnFirstUseAndNeverWriteIntoTheDataFolder) {
    m_folder.Write(kCedictFileName, kDictionary);
    CDictTop dict;
    dict.LoadZiData(m_folder.Folder().c_str());
    EXPECT_EQ(0, dict.m_englishMap.GetCount());
    AString definition;
    dict.GetZiDefinition(definition, AString(Gbk("国家").c_str()), nullptr);
    EXPECT_EQ(Gbk("country/nation/state"), Text(definition));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File(kEnglishCacheFileName)));

    CDictTop cached;
    cached.SetCacheFolder(m_cache.Folder().c_str());
    cached.LoadZiData(m_folder.Folder().c_str());
    AStringArray readings;
    EXPECT_EQ(1, cached.GetWordPinyin(AString(Gbk("国家").c_str()), &readings, nullptr, 1, 0, 0));
    EXPECT_TRUE(std::filesystem::exists(CachePath()));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File(kEnglishCacheFileName)));
}

// A full dictionary has more entries than 16 bits count: the cache keeps them all.
TEST(EnglishCache, KeepsCountsBeyondSixteenBits) {
    TempFolder folder;
    std::vector<EnglishCacheEntry> entries(70000);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].word = AString(std::to_string(i).c_str());
    }
    entries.back().english = "last";
    const std::string path = folder.File("cache.bin");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(WriteEnglishCache(file, entries, EnglishCacheStamp{}));
    std::fclose(file);
    const std::string bytes = TempFolder::Read(path);
    std::vector<EnglishCacheEntry> read;
    std::string error;
    EnglishCacheStamp stamp;
    ASSERT_TRUE(ReadEnglishCache(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 read, stamp, error))
        << error;
    ASSERT_EQ(entries.size(), read.size());
    EXPECT_EQ("69999", Text(read.back().word));
    EXPECT_EQ("last", Text(read.back().english));
}

// Known bytes of a one-entry cache.
TEST(EnglishCache, ReadsKnownBytes) {
    const std::string bytes("ZEC\x02"
                            "\x34\x12\x00\x00\x01\x00\x00\x00"
                            "\x78\x56\x34\x12"
                            "\x01\x00"
                            "\x02\x00\x00\x00" "ab"
                            "\x00" "\x05\x00"
                            "\x03\x00\x00\x00" "ab1"
                            "\x00\x00\x00\x00",
                            38);
    std::vector<EnglishCacheEntry> read;
    std::string error;
    EnglishCacheStamp stamp;
    ASSERT_TRUE(ReadEnglishCache(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 read, stamp, error))
        << error;
    EXPECT_EQ(0x100001234u, stamp.sourceSize);
    EXPECT_EQ(0x12345678u, stamp.sourceCrc);
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ("ab", Text(read[0].word));
    EXPECT_EQ(5, read[0].reserved16);
    EXPECT_EQ("ab1", Text(read[0].pinyin));
    EXPECT_TRUE(read[0].english.IsEmpty());
}

// The toned text's byte length, which is what a character with readings gives.
constexpr int kOutLength = -1;

struct PinyinCase {
    const char* text;
    int shorthand;
    int prefix;
    int wantResult;
    const char* wantText;
    const char* wantReadings;
};

// The cases show that prefix puts the word and two spaces before the readings, a longer word uses
// its first character's readings, shorthand 1 drops "guag" but keeps its expansion, and tone 5
// stays unmarked. A word without readings falls back to the map: its pinyin follows the word with
// no space, out is left untouched without prefix, and the result is 1. Unknown or empty text
// returns 0 and leaves out alone.
TEST_F(EnglishDictTest, WordPinyinFromReadingsElseFromTheEnglishMap) {
    CDictTop dict;
    dict.LoadZiData(m_folder.Folder().c_str());
    // Entries are put into the map directly, so this test needs no dictionary file.
    dict.m_englishMap[AString(Gbk("哦哦").c_str())].pinyin = "o4 o4";
    dict.m_englishMap[AString(Gbk("丐丐").c_str())].english = "no pinyin";
    const PinyinCase cases[] = {
        {"长", 1, 1, kOutLength, "长  cháng, zhǎng", "cháng zhǎng"},
        {"长城", 1, 0, kOutLength, "cháng, zhǎng", "cháng zhǎng"},  // the first character's readings
        {"光", 0, 1, kOutLength, "光  guāg, guāng", "guāg guāng"},     // guag and its expansion
        {"光", 1, 1, kOutLength, "光  guāng", "guāng"},                   // the shorthand skipped
        {"了", 1, 1, kOutLength, "了  le, liǎo", "le liǎo"},           // neutral tone unmarked
        {"哦哦", 1, 1, 1, "哦哦o4 o4", "o4 o4"},
        {"哦哦", 1, 0, 1, "<untouched>", "o4 o4"},
        {"丐丐", 1, 1, 1, "丐丐", ""},
        {"晓", 1, 1, 0, "<untouched>", ""},
        {"", 1, 1, 0, "<untouched>", ""},
    };
    for (const PinyinCase& c : cases) {
        SCOPED_TRACE(c.text);
        AString out("<untouched>");
        AStringArray readings;
        const int result = dict.GetWordPinyin(AString(Gbk(c.text).c_str()), &readings, &out,
                                              c.shorthand, c.prefix, 0);
        EXPECT_EQ(Gbk(c.wantText), Text(out));
        EXPECT_EQ(c.wantResult == kOutLength ? out.GetByteLength() : c.wantResult, result);
        EXPECT_EQ(Gbk(c.wantReadings), Joined(readings));
    }
    // Both output pointers may be null; the result is still found.
    EXPECT_EQ(1, dict.GetWordPinyin(AString(Gbk("哦哦").c_str()), nullptr, nullptr, 1, 1, 0));
}

}  // namespace
