// The character-data layer on a small fixture: readings, tones, the reading test, known and
// common characters, loading of missing and damaged files, and Release.
#include "DictTop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharDataFixture.h"
#include "GbkBig5Converter.h"

namespace {

// First character table, written with the eight-bit tone mask layout. Each line holds a character,
// its readings with tone digits, and a flags class; the reading test passes only class 1. It has
// nine records, the count MissingOrDamagedFilesGiveEmptyTables expects in m_ziInfoMap.
const std::vector<std::string> kPinyinZi1 = {
    "中 zhong1 zhong4 flags=1", "长 chang2 zhang3 flags=1", "觉 jiao4 jue2 flags=1",
    "句 jv4 flags=1",    // stored in shorthand: ju
    "光 guag1 flags=1",  // stored in shorthand: guang
    "张 zhang1 flags=1",        "阿 a1 a3 flags=1",
    "行 xing2 hang2 flags=2",  // class 2: fails the reading test
    "晓 xiao3 flags=0",
};
// Second character table, written with the sixteen-bit tone list layout. It has three records, the
// count expected in m_ziInfoExtMap. 乓 and 乒 appear only here, so they show what lookups find in
// this table alone.
const std::vector<std::string> kPinyinZi2 = {
    "乓 pang1 pang4 flags=1",
    "行 hang2 flags=1",  // also in file 1, which wins
    "乒 ping1 flags=3",
};
// Common table: readings without tones. Its order of readings is what commonTableFirst returns,
// e.g. 行 as "hang xing" against file 1's "xing hang".
const std::vector<std::string> kCh2Py = {"中 zhong", "长 chang zhang", "行 hang xing"};

class DictTopTest : public testing::Test {
  protected:
    // The fixture files must exist before any load: the data folder is set and Init run before
    // LoadZiData reads the three files from that folder.
    void SetUp() override {
        WriteFixture(m_folder, kPinyinZi1, kPinyinZi2, kCh2Py);
        m_dict.SetDataFolder(m_folder.Folder().c_str());
        m_dict.Init();
        m_dict.LoadZiData(m_folder.Folder().c_str());
    }
    // Release clears the static loaded flag and unloads the shared Big5 converter, which are
    // class-wide rather than per object.
    void TearDown() override { m_dict.Release(); }

    // Rewrites all three files. A test that reloads must still call LoadZiData or
    // LoadPinyinZiTables itself, since writing the files changes nothing already loaded.
    static void WriteFixture(const TempFolder& folder,
                             const std::vector<std::string>& file1,
                             const std::vector<std::string>& file2,
                             const std::vector<std::string>& ch2py) {
        folder.Write("ch2pypz1.bin", AsText(PinyinZiFileBytes(file1, PinyinZiTones::Mask8)));
        folder.Write("ch2pypz2.bin", AsText(PinyinZiFileBytes(file2, PinyinZiTones::List16)));
        folder.Write("ch2py.bin", AsText(Ch2PyFileBytes(ch2py)));
    }

    TempFolder m_folder;
    CDictTop m_dict;
};

// One GetCharReadings call. expand appends the full form after a shorthand reading, shorten puts a
// short form before a reading, and commonTableFirst asks the ch2py table before the character
// tables.
struct ReadingsCase {
    const char* character;
    bool expand;
    bool shorten;
    bool commonTableFirst;
    int want;
    const char* readings;
};

// Traced for 光, stored as guag: shorten adds gug before it and expand adds guang after it, giving
// 3. For 觉, shorten gives jio before jiao but nothing for jue.
const ReadingsCase kReadingsCases[] = {
    {"长", false, false, false, 2, "chang zhang"},
    {"句", false, false, false, 1, "jv"},
    {"句", true, false, false, 2, "jv ju"},
    {"光", true, false, false, 2, "guag guang"},
    {"光", true, true, false, 3, "gug guag guang"},
    {"光", false, true, false, 2, "gug guag"},
    {"觉", false, true, false, 3, "jio jiao jue"},
    {"晓", true, true, false, 2, "xio xiao"},
    {"阿", false, true, false, 1, "a"},           // too short for a short form
    {"行", false, false, false, 2, "xing hang"},  // file 1's record hides file 2's
    {"行", false, false, true, 2, "hang xing"},   // the common table first
    {"乓", false, false, false, 1, "pang"},       // only in file 2
    {"乓", false, false, true, 1, "pang"},        // not common: the character maps
};

TEST_F(DictTopTest, ReadingsWithExpansionsShortFormsAndTableChoice) {
    for (const ReadingsCase& c : kReadingsCases) {
        SCOPED_TRACE(testing::Message() << c.character << " expand=" << c.expand << " shorten="
                                        << c.shorten << " common=" << c.commonTableFirst);
        AStringArray out;
        // The stale entry must be gone afterwards: GetCharReadings clears its array before filling
        // it, unlike GetReadings on a miss.
        out.Add("stale");
        EXPECT_EQ(c.want, m_dict.GetCharReadings(PairKey(c.character), out, c.expand, c.shorten,
                                                 c.commonTableFirst));
        EXPECT_EQ(c.readings, Joined(out));
    }
}

TEST_F(DictTopTest, PolyphonicReadingsAndTonesOfOneCharacter) {
    AStringArray out;
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("中"), out, true));
    EXPECT_EQ("zhong", Joined(out));
    // out is reused: a GetReadings hit replaces its contents, so "chang zhang" keeps no trace of
    // the earlier "zhong".
    EXPECT_EQ(2, m_dict.GetReadings(PairKey("长"), out, false));
    EXPECT_EQ("chang zhang", Joined(out));
    // GetZiReadings takes the GBK text rather than a pair key, and still expands the stored jv to
    // ju.
    EXPECT_EQ(2, m_dict.GetZiReadings(Gbk("句").c_str(), out));
    EXPECT_EQ("jv ju", Joined(out));
}

TEST_F(DictTopTest, CharactersWithoutDataHaveNoReadingsAndLeaveTheArray) {
    // "A" is a one-byte GBK character and 好 a two-byte one; neither is in any fixture table.
    for (const char* character : {"好", "A"}) {
        SCOPED_TRACE(character);
        const std::string gbk = Gbk(character);
        AStringArray out;
        out.Add("kept");
        // A GetReadings miss returns 0 and leaves the array as it was, so callers must check the
        // count rather than the array.
        EXPECT_EQ(0, m_dict.GetReadings(ReadGbkPairKey(gbk.c_str()), out, true));
        EXPECT_EQ("kept", Joined(out));
        EXPECT_EQ(0, m_dict.GetZiReadings(gbk.c_str(), out));
        EXPECT_EQ(0, out.GetSize()) << "GetZiReadings empties its array";
        EXPECT_FALSE(m_dict.IsKnownZi(gbk.c_str()));
        EXPECT_FALSE(m_dict.IsCommonZi(ReadGbkPairKey(gbk.c_str())));
        EXPECT_FALSE(m_dict.HasReading(gbk.c_str(), nullptr));
        AString marks("kept");
        EXPECT_FALSE(m_dict.GetToneMarks("hao", gbk.c_str(), marks, true));
        // -1 is the cannot-tell answer: with no data there is neither yes nor no.
        EXPECT_EQ(-1, m_dict.CharHasTone("hao", gbk.c_str(), '3'));
        EXPECT_FALSE(m_dict.HasReadingStartingWith(gbk.c_str(), 'h', false));
    }
}

struct TopToneCase {
    const char* character;
    const char* reading;
    bool digits;
    bool found;
    const char* marks;
};

const TopToneCase kTopToneCases[] = {
    {"中", "zhong", true, true, "14"},  {"中", "zhong", false, true, "-\\"},
    {"阿", "a", true, true, "13"},                                         // mask 0x05
    {"阿", "a", false, true, "-v"},     {"乓", "pang", true, true, "14"},  // tone list 0x0021
    {"乓", "pang", false, true, "-\\"}, {"张", "zhag", true, true, "1"},   // given in shorthand
    {"光", "guang", true, true, "1"},                                      // stored in shorthand
    {"句", "ju", true, true, "4"},      {"长", "zhang", true, true, "3"},
    {"长", "chang", false, true, "/"},  {"长", "zhong", true, false, ""},  // no such reading
};

TEST_F(DictTopTest, ToneMarksOfAReadingFromBothTables) {
    for (const TopToneCase& c : kTopToneCases) {
        SCOPED_TRACE(testing::Message()
                     << c.character << " " << c.reading << " digits=" << c.digits);
        AString marks("stale");
        EXPECT_EQ(c.found,
                  m_dict.GetToneMarks(c.reading, Gbk(c.character).c_str(), marks, c.digits));
        EXPECT_EQ(c.marks, std::string(marks.GetString()));
    }
}

struct HasToneCase {
    const char* character;
    const char* reading;
    char digit;
    int want;
};

// 1 means the reading has the tone, 0 that it lacks it, and -1 a digit outside 1 to 5 or a reading
// the character lacks. 乓's pang answers 0 for '5', so 5 is accepted as a digit while 0 and 6 are
// not.
const HasToneCase kHasToneCases[] = {
    {"中", "zhong", '1', 1},  {"中", "zhong", '4', 1},  {"中", "zhong", '2', 0},
    {"中", "zhong", '6', -1}, {"中", "zhong", '0', -1}, {"中", "zhang", '1', -1},
    {"乓", "pang", '4', 1},   {"乓", "pang", '5', 0},
};

TEST_F(DictTopTest, CharHasToneAnswersYesNoOrCannotTell) {
    for (const HasToneCase& c : kHasToneCases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << c.reading << " " << c.digit);
        EXPECT_EQ(c.want, m_dict.CharHasTone(c.reading, Gbk(c.character).c_str(), c.digit));
    }
}

struct HasReadingCase {
    const char* character;
    const char* reading;  // null: any
    bool want;
};

// A null reading asks only whether the record found has class 1. The answer follows that record's
// flags alone, so file 1's class-2 行 hides file 2's class-1 one.
const HasReadingCase kHasReadingCases[] = {
    {"中", nullptr, true},
    {"中", "zhong", true},
    {"中", "zhog", true},   // shorthand on the asking side
    {"光", "guang", true},  // shorthand on the stored side
    {"中", "zhang", false},
    {"行", nullptr, false},  // class 2 in file 1; file 2's class 1 is not asked
    {"行", "hang", false},
    {"乓", "pang", true},    // file 2 alone
    {"乒", nullptr, false},  // class 3
    {"晓", nullptr, false},  // class 0
};

TEST_F(DictTopTest, ReadingTestAcceptsOnlyClassOneRecords) {
    for (const HasReadingCase& c : kHasReadingCases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << (c.reading ? c.reading : "-"));
        EXPECT_EQ(c.want, m_dict.HasReading(Gbk(c.character).c_str(), c.reading));
    }
}

TEST_F(DictTopTest, KnownCommonAndFirstLetterTests) {
    EXPECT_TRUE(m_dict.IsKnownZi(Gbk("乓").c_str()));
    EXPECT_TRUE(m_dict.IsKnownZi(Gbk("晓").c_str()));
    EXPECT_TRUE(m_dict.IsCommonZi(PairKey("长")));
    EXPECT_FALSE(m_dict.IsCommonZi(PairKey("乓")));
    // 长's readings chang and zhang start with c and z, so 'x' fails; 行 has xing.
    EXPECT_TRUE(m_dict.HasReadingStartingWith(Gbk("长").c_str(), 'z', false));
    EXPECT_FALSE(m_dict.HasReadingStartingWith(Gbk("长").c_str(), 'x', false));
    EXPECT_TRUE(m_dict.HasReadingStartingWith(Gbk("行").c_str(), 'x', true));
}

TEST_F(DictTopTest, LoadingSetsTheLoadedFlagAndReleaseClearsIt) {
    // Loading sets the static flag and the static Big5 converter; Release resets both but leaves
    // the object usable.
    EXPECT_TRUE(CDictTop::IsZiDataLoaded());
    ASSERT_NE(nullptr, CDictTop::Big5Converter());
    m_dict.Release();
    EXPECT_FALSE(CDictTop::IsZiDataLoaded());
    EXPECT_FALSE(CDictTop::Big5Converter()->IsLoaded());
}

// Release frees only the Big5 table: every query keeps working on the maps, a second Release
// is harmless, and Init and LoadZiData run again.
TEST_F(DictTopTest, EveryEntryPointIsSafeAfterRelease) {
    // Released twice here on purpose; TearDown releases a third time.
    m_dict.Release();
    m_dict.Release();
    AStringArray out;
    EXPECT_EQ(2, m_dict.GetReadings(PairKey("长"), out, false));
    EXPECT_EQ(2, m_dict.GetZiReadings(Gbk("句").c_str(), out));
    EXPECT_TRUE(m_dict.HasReading(Gbk("中").c_str(), "zhong"));
    AString marks;
    EXPECT_TRUE(m_dict.GetToneMarks("zhong", Gbk("中").c_str(), marks, true));
    EXPECT_TRUE(m_dict.IsCommonZi(PairKey("中")));
    EXPECT_EQ(-1, m_dict.CharHasTone("zhong", Gbk("中").c_str(), '9'));
    EXPECT_TRUE(IsPinyinSyllable("zhong", 0));

    // After Release, Init followed by LoadZiData must set the loaded flag again.
    m_dict.Init();
    m_dict.LoadZiData(m_folder.Folder().c_str());
    EXPECT_TRUE(CDictTop::IsZiDataLoaded());
    EXPECT_EQ(2, m_dict.GetReadings(PairKey("长"), out, false));
}

TEST_F(DictTopTest, ReloadReplacesEveryTableWithTheNewFiles) {
    // One-record tables replace the fixture; file 2 is written with no records.
    WriteFixture(m_folder, {"好 hao3 hao4 flags=1"}, {}, {"好 hao"});
    m_dict.LoadZiData(m_folder.Folder().c_str());
    AStringArray out;
    // The load drops the old maps before reading: 长 and 乓 are gone, though the new files never
    // mention them.
    EXPECT_EQ(0, m_dict.GetReadings(PairKey("长"), out, false));
    EXPECT_EQ(0, m_dict.GetReadings(PairKey("乓"), out, false));
    EXPECT_FALSE(m_dict.IsCommonZi(PairKey("长")));
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("好"), out, false));
    EXPECT_TRUE(m_dict.IsCommonZi(PairKey("好")));
}

// The tables share their spellings: reading one table again, with spellings the others lack,
// leaves the others' readings as they were.
TEST_F(DictTopTest, ReloadOfTheCharacterTablesLeavesTheCommonTablesReadings) {
    // ch2py is written empty but not read: LoadPinyinZiTables reads only the two character tables,
    // so 行's common order "hang xing" must survive.
    WriteFixture(m_folder, {"好 hao3 flags=1", "乓 peng1 flags=1"}, {"中 zong1"}, {});
    m_dict.LoadPinyinZiTables(m_folder.Folder().c_str());
    AStringArray out;
    EXPECT_EQ(2, m_dict.GetCharReadings(PairKey("行"), out, false, false, true));
    EXPECT_EQ("hang xing", Joined(out));
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("乓"), out, false));
    EXPECT_EQ("peng", Joined(out));
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("中"), out, false));
    EXPECT_EQ("zong", Joined(out));
}

TEST_F(DictTopTest, LaterRecordOfACharacterReplacesTheEarlierOne) {
    // Two records of 长 in file 1 and two lines in ch2py; the second of each replaces the first
    // rather than adding readings.
    WriteFixture(m_folder, {"长 chang2 flags=1", "长 zhang3 flags=2"}, {},
                 {"长 chang", "长 zhang"});
    m_dict.LoadZiData(m_folder.Folder().c_str());
    AStringArray out;
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("长"), out, false));
    EXPECT_EQ("zhang", Joined(out));
    // The kept record has flags=2, so the reading test fails, although the dropped chang2 record
    // had class 1.
    EXPECT_FALSE(m_dict.HasReading(Gbk("长").c_str(), nullptr));
    EXPECT_EQ(1, m_dict.GetCharReadings(PairKey("长"), out, false, false, true));
    EXPECT_EQ("zhang", Joined(out));
}

// The tone array holds six readings: a seventh and later are dropped with their tones, and
// the record's flags and the records after it are still read right.
TEST_F(DictTopTest, ReadingsBeyondTheToneArrayAreDropped) {
    // Eight readings, two more than the six tone slots hold.
    const char* many = "啊 a1 b2 c3 d4 e5 f1 g2 h3 flags=1";
    // The same record goes in both files to cover both tone layouts. 中 after it checks that the
    // reader skipped the extra readings without losing its place.
    WriteFixture(m_folder, {many, "中 zhong1"}, {many}, {});
    m_dict.LoadZiData(m_folder.Folder().c_str());
    AStringArray out;
    EXPECT_EQ(6, m_dict.GetReadings(PairKey("啊"), out, false));
    EXPECT_EQ("a b c d e f", Joined(out));
    // Reads m_ziInfoExtMap directly, to check file 2's stored record and not only the merged
    // answer.
    const ZiInfoExt* ext = m_dict.m_ziInfoExtMap.Find(PairKey("啊"));
    ASSERT_NE(nullptr, ext);
    EXPECT_EQ(6, m_dict.m_ziInfoExtMap.Readings(*ext).GetSize());
    AString marks;
    // g, the seventh reading, was dropped with its tone, so no marks are found; f, the sixth,
    // keeps tone 1.
    EXPECT_FALSE(m_dict.GetToneMarks("g", Gbk("啊").c_str(), marks, true));
    EXPECT_TRUE(m_dict.GetToneMarks("f", Gbk("啊").c_str(), marks, true));
    EXPECT_EQ("1", std::string(marks.GetString()));
    EXPECT_TRUE(m_dict.HasReading(Gbk("啊").c_str(), nullptr));
    EXPECT_EQ(1, m_dict.GetReadings(PairKey("中"), out, false));
}

// A 3-bit field can hold 6 or 7, which are no tones: they are skipped, never looked up.
TEST_F(DictTopTest, ToneListFieldsBeyondFiveAreSkipped) {
    // The tone value packs 7 at bit 0, 6 at bit 3 and 2 at bit 6. Only 2 is a tone, so the marks
    // are "/" alone, the same as chang2.
    PinyinZiRecord record{PairKey("乓"), {{"pang", 0x7 | 0x6 << 3 | 0x2 << 6}}, 1};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WritePinyinZiTable({record}, PinyinZiTones::List16, bytes, error));
    m_folder.Write("ch2pypz2.bin", AsText(bytes));
    m_dict.LoadPinyinZiTables(m_folder.Folder().c_str());
    AString marks;
    EXPECT_TRUE(m_dict.GetToneMarks("pang", Gbk("乓").c_str(), marks, false));
    EXPECT_EQ("/", std::string(marks.GetString()));
}

// When missing is true the file is deleted; otherwise bytes replace its contents, and empty bytes
// leave an empty file.
struct BrokenFileCase {
    const char* name;
    const char* file;
    std::string bytes;
    bool missing;  // no file at all
};

TEST_F(DictTopTest, MissingOrDamagedFilesGiveEmptyTables) {
    // Built once from the fixture records, so that each damaged file is a small edit of a good
    // one.
    const std::string pz1 = AsText(PinyinZiFileBytes(kPinyinZi1, PinyinZiTones::Mask8));
    const std::string pz2 = AsText(PinyinZiFileBytes(kPinyinZi2, PinyinZiTones::List16));
    const std::string ch2py = AsText(Ch2PyFileBytes(kCh2Py));
    std::string pz1CountTooLarge = pz1;
    // Writes 100 into the bytes used for the cases named count too large, well above the nine and
    // three records these files hold.
    pz1CountTooLarge[4] = 100;
    std::string ch2pyCountTooLarge = ch2py;
    ch2pyCountTooLarge[0] = 100;
    // A reading that is no pinyin in the last record: the records before it must not be
    // stored either.
    std::string pz1LastReadingBad = pz1;
    // 晓 is file 1's last record, and the capital letter makes its reading fail. The eight records
    // before it must be dropped too, as the count of 0 checks.
    pz1LastReadingBad.replace(pz1.rfind("xiao"), 4, "xiAo");
    std::string ch2pyLastReadingBad = ch2py;
    ch2pyLastReadingBad.replace(ch2py.rfind("xing"), 4, "xIng");
    const BrokenFileCase cases[] = {
        {"pz1 missing", "ch2pypz1.bin", "", true},
        {"pz1 truncated", "ch2pypz1.bin", pz1.substr(0, pz1.size() - 1), false},
        {"pz1 count too large", "ch2pypz1.bin", pz1CountTooLarge, false},
        {"pz1 empty", "ch2pypz1.bin", "", false},
        {"pz2 missing", "ch2pypz2.bin", "", true},
        {"pz2 truncated", "ch2pypz2.bin", pz2.substr(0, 9), false},
        {"ch2py missing", "ch2py.bin", "", true},
        {"ch2py truncated", "ch2py.bin", ch2py.substr(0, ch2py.size() - 3), false},
        {"ch2py count too large", "ch2py.bin", ch2pyCountTooLarge, false},
        {"ch2py count 0", "ch2py.bin", std::string(2, '\0'), false},
        {"pz1 last reading bad", "ch2pypz1.bin", pz1LastReadingBad, false},
        {"ch2py last reading bad", "ch2py.bin", ch2pyLastReadingBad, false},
    };
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from intact files, so only one file is damaged at a time.
        WriteFixture(m_folder, kPinyinZi1, kPinyinZi2, kCh2Py);
        if (c.missing) {
            std::filesystem::remove(m_folder.File(c.file));
        } else {
            m_folder.Write(c.file, c.bytes);
        }
        // A fresh CDictTop for each case, so maps left from an earlier case cannot hide an empty
        // one.
        CDictTop dict;
        dict.LoadZiData(m_folder.Folder().c_str());
        const std::string file = c.file;
        // Only the damaged file's map is empty. 9, 3 and 3 are the fixture's record counts, so one
        // bad file never cuts short the loading of the others.
        EXPECT_EQ(file == "ch2pypz1.bin" ? 0 : 9, dict.m_ziInfoMap.GetCount());
        EXPECT_EQ(file == "ch2pypz2.bin" ? 0 : 3, dict.m_ziInfoExtMap.GetCount());
        EXPECT_EQ(file == "ch2py.bin" ? 0 : 3, dict.m_ch2pyMap.GetCount());
        EXPECT_TRUE(CDictTop::IsZiDataLoaded()) << "loading goes on past a bad file";
    }
}

// A file both cut short and holding a bad reading before the cut is reported for the cut:
// the form is checked before the content.
TEST_F(DictTopTest, CutFileReportedBeforeItsBadReading) {
    const std::string pz1 = AsText(PinyinZiFileBytes(kPinyinZi1, PinyinZiTones::Mask8));
    const std::string ch2py = AsText(Ch2PyFileBytes(kCh2Py));
    // The cut drops the last byte, while the bad reading sits in the first record, zhong of 中,
    // which a content check would reach first. The reason must still name what the form expected.
    std::string pz1Both = pz1.substr(0, pz1.size() - 1);
    pz1Both.replace(pz1Both.find("zhong"), 5, "zhOng");
    std::string ch2pyBoth = ch2py.substr(0, ch2py.size() - 3);
    ch2pyBoth.replace(ch2pyBoth.find("zhong"), 5, "zhOng");
    m_folder.Write("ch2pypz1.bin", pz1Both);
    m_folder.Write("ch2py.bin", ch2pyBoth);
    CDictTop dict;
    dict.LoadZiData(m_folder.Folder().c_str());
    for (const char* file : {"ch2pypz1.bin", "ch2py.bin"}) {
        SCOPED_TRACE(file);
        // LoadReport keeps an entry for each failing file, found by the file's name.
        const DataLoadProblem* problem = dict.LoadReport().Find(file);
        ASSERT_NE(nullptr, problem);
        EXPECT_NE(std::string::npos, problem->reason.find("expected")) << problem->reason;
    }
}

// Nothing is written, so all three files are missing. Queries return zero or false, null texts
// included.
TEST(DictTopFolder, EmptyFolderLoadsNothingAndQueriesStaySafe) {
    TempFolder folder;
    CDictTop dict;
    dict.SetDataFolder(folder.Folder().c_str());
    dict.Init();
    dict.LoadZiData(folder.Folder().c_str());
    AStringArray out;
    EXPECT_EQ(0, dict.GetZiReadings(Gbk("中").c_str(), out));
    EXPECT_FALSE(dict.IsCommonZi(PairKey("中")));
    EXPECT_FALSE(dict.HasReading(nullptr, nullptr));
    EXPECT_FALSE(dict.IsKnownZi(nullptr));
    dict.Release();
}

struct SyllableCase {
    const char* text;
    int length;
    bool want;
};

// A length of 0 tests the whole NUL-terminated text, and a positive length tests that many bytes,
// so zhuangg with 6 is zhuang. -1 does not mean the whole text and fails.
const SyllableCase kSyllableCases[] = {
    {"zhuang", 0, true},   {"zhuag", 0, true},  // expanded to zhuang
    {"zhuangg", 0, false}, {"tei", 0, true},     {"shei", 0, true}, {"zhei", 0, true},
    {"ng", 0, false},      {"lv", 0, true},      {"jv", 0, true},  // expanded to ju
    {"", 0, false},        {"zhuangg", 6, true},                   // only the first six bytes
    {"zhx", 2, false},                                             // zh alone is no syllable
    {"shix", 3, true},     {"shix", -1, false},  {"a", 9, true},   // a length past the NUL stops at
                                                                   // the NUL
};

TEST(PinyinSyllable, TestsTheGivenLengthWithShorthandsExpanded) {
    for (const SyllableCase& c : kSyllableCases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.length);
        EXPECT_EQ(c.want, IsPinyinSyllable(c.text, c.length));
    }
}

TEST(PinyinSyllable, EveryRowOfTheTableIsASyllable) {
    int rows = 0;
    // SyllableTable ends with a row whose syllable is empty. The rows counted before it must equal
    // kSyllableCount.
    while (SyllableTable[rows].syllable[0] != '\0') {
        EXPECT_TRUE(IsPinyinSyllable(SyllableTable[rows].syllable, 0))
            << SyllableTable[rows].syllable;
        ++rows;
    }
    EXPECT_EQ(kSyllableCount, rows);
}

// The fast syllable test must answer as the slow expanding one does: every text of up to four
// letters (all ug, jv and io shorthands of short syllables among them) and every one-letter
// change, insertion and removal of a syllable; the prefix mask as the test of each prefix.
TEST(PinyinSyllable, FastTestAgreesWithExpandingTest) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> texts = {""};
    // texts grows while the loop runs, hence an index rather than an iterator, and a copy in text,
    // since push_back may reallocate. Each text under four letters adds its 26 extensions, so 1 +
    // 26 + 676 + 17576 + 456976 = 475255 texts are checked.
    for (size_t first = 0; first < texts.size(); ++first) {
        const std::string text = texts[first];
        // The empty text is skipped, because a length of 0 asks IsPinyinSyllable for the whole
        // text rather than for zero bytes.
        if (!text.empty() &&
            IsPinyinSyllable(text.c_str(), static_cast<int>(text.size())) !=
                NormalizesToPinyinSyllable(text.c_str(), static_cast<int>(text.size()))) {
            ADD_FAILURE() << text;
        }
        if (text.size() < 4) {
            for (char c : letters) {
                texts.push_back(text + c);
            }
        }
    }
    for (int row = 0; SyllableTable[row].syllable[0] != '\0'; ++row) {
        const std::string syllable = SyllableTable[row].syllable;
        std::vector<std::string> edits;
        // For each position i from 0 to the length: removal at i, insertion of each letter before
        // i, and substitution at i. For "a" that is 1 + 26 + 26 edits at i = 0 and 26 at i = 1, 79
        // in all.
        for (size_t i = 0; i <= syllable.size(); ++i) {
            if (i < syllable.size()) {
                edits.push_back(syllable.substr(0, i) + syllable.substr(i + 1));
            }
            for (char c : letters) {
                edits.push_back(syllable.substr(0, i) + c + syllable.substr(i));
                if (i < syllable.size()) {
                    edits.push_back(syllable.substr(0, i) + c + syllable.substr(i + 1));
                }
            }
        }
        for (const std::string& edit : edits) {
            const int n = static_cast<int>(edit.size());
            // The removal from a one-letter syllable is empty and skipped, for the same
            // zero-length reason as above.
            if (n > 0 &&
                IsPinyinSyllable(edit.c_str(), n) != NormalizesToPinyinSyllable(edit.c_str(), n)) {
                ADD_FAILURE() << edit;
            }
            // Bit i is set when the first i bytes form a syllable, and bit 0 never is.
            // SyllablePrefixMask must return the same bits.
            unsigned prefixes = 0;
            for (int i = 1; i <= n; ++i) {
                prefixes |= IsPinyinSyllable(edit.c_str(), i) ? 1u << i : 0u;
            }
            EXPECT_EQ(prefixes, SyllablePrefixMask(edit.c_str(), n)) << edit;
        }
    }
}

}  // namespace
