// The check of a built data folder: a whole folder passes, each damaged or missing file is
// named, and the everyday words are found where the indexes file them.
#include "DataFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../common/TempFolder.h"
#include "DataFileWriters.h"
#include "EverydayWords.h"
#include "ForecastFile.h"
#include "ForecastRuleNode.h"
#include "SmallContent.h"

namespace zlt::datagen {
namespace {

// The folder is written straight into the temp folder, so CheckDataFolder sees exactly what
// WriteDataFiles produced.
class DataFolderCheckTest : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(WriteDataFiles(SmallContent(), m_folder.Folder(), &written, &error)) << error;
    }

    // The names of the files that failed.
    std::vector<std::string> Failed() {
        // Runs the whole check and keeps only the names of the failing reports, so each damage
        // case can expect one name.
        std::vector<std::string> failed;
        for (const FileReport& report : CheckDataFolder(m_folder.Folder())) {
            if (!report.ok)
                failed.push_back(report.file);
        }
        return failed;
    }

    TempFolder m_folder;
};

TEST_F(DataFolderCheckTest, AWholeFolderPassesWithItsCounts) {
    std::vector<FileReport> reports = CheckDataFolder(m_folder.Folder());
    // The check reports on 15 files while the writer wrote 13, so it also reports on files the
    // writer does not produce, such as the forecast file that comes last.
    ASSERT_EQ(15u, reports.size());
    for (const FileReport& report : reports)
        EXPECT_TRUE(report.ok) << report.file << ": " << report.detail;
    EXPECT_EQ("ch2pypz1.bin", reports[1].file);
    // Counted from SmallContent: 长 and 张, with three readings between them, and 长 is both
    // polyphonic and common.
    EXPECT_EQ("2 characters, 3 readings, 1 polyphonic, 1 common", reports[1].detail);
}

TEST_F(DataFolderCheckTest, NamesEachFileThatDoesNotLoadOrBreaksItsLimits) {
    struct Case {
        const char* file;
        std::string bytes;  // replaces the file; "-" removes it
    };
    // Read while the index is still intact, before the loop starts damaging files.
    std::string cutIndex = TempFolder::Read(m_folder.File("pycizudic.idx"));
    cutIndex.resize(cutIndex.size() - 3);  // the last entry cut off
    const Case kCases[] = {
        {"ch2pypz1.bin", std::string("\0\0\0\0\x09\0", 6)},  // announces 9 records
        {"ch2pypz2.bin", std::string("\0\0\0\0\x01\0\x81\x40\x01\x02ng\x01\0", 14)},  // no syllable
        {"ch2py.bin", "-"},
        {"bihuaku.bin", "\x05"},
        {"pycizudic.idx", cutIndex},
        {"py_1key.dic", "b\r\nx\r\n"},  // no letter has characters
        {"gbk2b5.bin", "short"},
        {"vmodewords.dic", "jt,jt,jt,jt\n"},  // a line without text
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Each case saves the file first and writes the saved bytes back afterwards, so the cases
        // do not affect one another. This also restores the file the "-" case removes.
        const std::string saved = TempFolder::Read(m_folder.File(c.file));
        if (std::string(c.bytes) == "-")
            std::filesystem::remove(m_folder.File(c.file));
        else
            m_folder.Write(c.file, c.bytes);
        // Exactly one name is expected, so damage to one file must not make any other file fail.
        EXPECT_EQ(std::vector<std::string>{c.file}, Failed());
        m_folder.Write(c.file, saved);
    }
}

// The forecast file is optional (built only with the sayings), but one that is there must read
// whole and hold sayings.
TEST_F(DataFolderCheckTest, ForecastFileIsOptionalButMustBeSoundWhenThere) {
    // Each call reruns the whole check and takes the last report, which is the forecast file's.
    const auto forecastReport = [&] {
        const std::vector<FileReport> reports = CheckDataFolder(m_folder.Folder());
        return reports.back();
    };
    // SetUp writes no forecast file, and the report still passes.
    EXPECT_TRUE(forecastReport().ok);
    EXPECT_EQ("fccdic.bin", forecastReport().file);

    ForecastFileContent content;
    // A single saying rule holding one text is enough for the file to count as holding sayings.
    ForecastRuleNode* saying = content.sections[kSectionSayings].rules.AddNew();
    saying->text = "\xD2\xBB";
    std::vector<uint8_t> bytes;
    WriteForecastFile(content, bytes);
    m_folder.Write("fccdic.bin", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(forecastReport().ok) << forecastReport().detail;
    EXPECT_EQ("0 two-part sayings, 1 saying rules", forecastReport().detail);

    // Dropping only the final byte must already make the file fail to read whole.
    m_folder.Write("fccdic.bin", std::string(bytes.begin(), bytes.end() - 1));  // cut short
    EXPECT_FALSE(forecastReport().ok);

    // An empty content produces a file that reads but has no sayings. That file fails, and the
    // detail still gives both counts.
    ForecastFileContent empty;
    WriteForecastFile(empty, bytes);
    m_folder.Write("fccdic.bin", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(forecastReport().ok);
    EXPECT_EQ("no sayings (0 two-part sayings, 0 saying rules)", forecastReport().detail);
}

TEST_F(DataFolderCheckTest, EverydayWordsAreFoundUnderFullPinyinAndInitials) {
    std::vector<EverydayWord> words;
    std::string error;
    // The comment line and the blank line are skipped, which leaves three words from five lines.
    ASSERT_TRUE(ParseEverydayWords("# word pinyin initials\n\n长城 changcheng cc\n"
                                   "长长 zhangzhang zz\n城长 chengzhang cz\n",
                                   words, error))
        << error;
    ASSERT_EQ(3u, words.size());
    LoadedPhraseDict dict;
    ASSERT_TRUE(dict.Load(m_folder.Folder(), error)) << error;
    // The PlaceUnder calls give the word's position within the block for its key, or -1 when the
    // word is not there.
    EXPECT_EQ(0, dict.PlaceUnderFullPinyin(words[0]));
    EXPECT_EQ(0, dict.PlaceUnderInitials(words[0]));
    EXPECT_EQ(0, dict.PlaceUnderFullPinyin(words[1]));  // its second reading
    // Under cc, 长城 comes first on its higher level, so 长长 is at position 1.
    EXPECT_EQ(1, dict.PlaceUnderInitials(EverydayWord{"长长", kChang + kChang, "", "cc"}));
    EXPECT_EQ(-1, dict.PlaceUnderFullPinyin(words[2]));  // not in the dictionary
    EXPECT_EQ(-1, dict.PlaceUnderInitials(words[2]));
}

TEST(EverydayWords, RefusesLinesThatAreNotWordPinyinInitials) {
    // Each table breaks on its first line, with too few fields, too many fields, or bytes that are
    // not UTF-8, and the error names that line.
    for (const char* table : {"中国 zhongguo\n", "中国 zhongguo zg extra\n", "\xff\xfe zg zg\n"}) {
        SCOPED_TRACE(table);
        std::vector<EverydayWord> words;
        std::string error;
        EXPECT_FALSE(ParseEverydayWords(table, words, error));
        EXPECT_NE(std::string::npos, error.find("line 1"));
    }
}

}  // namespace
}  // namespace zlt::datagen
