// This file is UTF-8; the build compiles its texts to GBK bytes, as the list texts are.
// The backup rules on small word bases written into a fresh folder per test.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/TempFolder.h"
#include "WordBaseBackups.h"
#include "WordBaseRestore.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh TempFolder. Word bases are written into it or into named subfolders of
// it.
class WordBaseBackupsTest : public testing::Test {
  protected:
    // Creates the subfolder and returns its path with a trailing separator; callers append file
    // names such as "info.txt" directly.
    std::string Sub(const std::string& name) {
        fs::create_directories(m_dir.File(name));
        return m_dir.Folder() + name + static_cast<char>(fs::path::preferred_separator);
    }
    // A word base whose three files hold the given texts ("" leaves a file empty, "-" out).
    WordBaseFiles WriteWordBase(const std::string& folder, const std::string& index,
                                const std::string& texts, const std::string& initials) {
        // The three contents follow the order of the paths BackupFilesIn returns. "-" writes
        // nothing, so that file is missing; "" writes an empty file.
        const std::string contents[kWordBaseFileCount] = {index, texts, initials};
        WordBaseFiles files = BackupFilesIn(folder);
        for (int i = 0; i < kWordBaseFileCount; ++i) {
            if (contents[i] != "-") {
                std::ofstream(files.paths[i], std::ios::binary) << contents[i];
            }
        }
        return files;
    }
    static std::string Contents(const WordBaseFiles& files) {
        // Each file's text is followed by "|", so three files read as "a|b|c|".
        std::string all;
        for (const std::string& path : files.paths) {
            all += TempFolder::Read(path) + "|";
        }
        return all;
    }
    // The free-space query reports `bytes` and returns `known`. Passing false makes the space
    // unknown, which a save reports as NoSpaceInfo.
    BackupEnvironment FreeSpace(uint64_t bytes, bool known = true) {
        BackupEnvironment environment = DefaultBackupEnvironment();
        environment.freeSpace = [=](const std::string&, uint64_t& out) {
            out = bytes;
            return known;
        };
        return environment;
    }

    TempFolder m_dir;
};

TEST(WordBaseBackupNames, FolderNameAndInfoTextCarryTheTime) {
    // The folder name is "DicBk" followed by the two-digit year, month, day, hour and minute.
    // 2000-01-02 03:04 becomes DicBk0001020304.
    const LocalTime time{2023, 5, 14, 15, 30};
    EXPECT_EQ("DicBk2305141530", BackupFolderName(time));
    EXPECT_EQ("DicBk0001020304", BackupFolderName(LocalTime{2000, 1, 2, 3, 4}));
    EXPECT_EQ("   存于 23-05-14 15:30", BackupInfoText(time));
}

// A name must be "DicBk", in any letter case, followed by at least one character. Dots,
// separators, spaces and a drive prefix are refused. The factory backup is DicBk0000 in any case,
// and five zeros is not it.
TEST(WordBaseBackupNames, OnlyPlainBackupNamesAreAccepted) {
    struct Case { const char* name; bool ok; };
    const Case kCases[] = {
        {"DicBk2305141530", true}, {"dicbk0000", true}, {"DicBkOld", true},
        {"DicBk", false},          {"DicBk..", false},  {"DicBk1/../x", false},
        {"DicBk1\\..\\x", false},  {"DicBk1 2", false}, {"C:DicBk1", false},
        {"Backup1", false},        {"", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ok, IsBackupFolderName(c.name));
    }
    EXPECT_TRUE(IsFactoryBackup("dicBK0000"));
    EXPECT_FALSE(IsFactoryBackup("DicBk00000"));
}

// A backup is too soon only when a backup was made in this run (last is nonzero), the list is not
// empty, and fewer than 300 seconds have passed. 1000 after 701 is 299 seconds and refused; a
// later `last` is never too soon.
TEST(WordBaseBackupNames, TooSoonOnlyWithinFiveMinutesOfABackupOfThisRun) {
    struct Case { int64_t now; int64_t last; bool empty; bool tooSoon; };
    const Case kCases[] = {
        {1000, 0, false, false},    // no backup yet in this run
        {1000, 900, false, true},
        {1000, 900, true, false},   // an empty list never refuses
        {1000, 700, false, false},  // exactly 300 s later
        {1000, 701, false, true},
        {1000, 5000, false, false}, // clock set back
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.last << " " << c.empty);
        EXPECT_EQ(c.tooSoon, IsBackupTooSoon(c.now, c.last, c.empty));
    }
}

// Only folders with an accepted name and all three files present and non-empty are listed. They
// are ordered by name. The factory entry begins with "词库  " and carries the 原装库 mark. The dated
// entry shows 0 KB for its few bytes and the text of its info.txt.
TEST_F(WordBaseBackupsTest, ListsOnlyUsableBackupsByName) {
    WriteWordBase(Sub("DicBk2305141530"), "idx", "texts", "ini");
    WriteWordBase(Sub("DicBk0000"), "i", "t", "n");
    WriteWordBase(Sub("DicBk2301010000"), "idx", "", "ini");    // empty file
    WriteWordBase(Sub("DicBk2302010000"), "idx", "texts", "-");  // missing file
    WriteWordBase(Sub("Other"), "idx", "texts", "ini");
    std::ofstream(m_dir.File("DicBkFile")) << "not a folder";
    // The info text listed for this backup comes from this file.
    std::ofstream(m_dir.File("DicBk2305141530/info.txt"), std::ios::binary) << "   存于 23-05-14 15:30";

    const std::vector<BackupEntry> entries = ListBackups(m_dir.Folder());
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("DicBk0000", entries[0].folderName);
    EXPECT_EQ("DicBk2305141530", entries[1].folderName);
    const std::string factory(entries[0].text.GetString());
    const std::string dated(entries[1].text.GetString());
    EXPECT_EQ(0u, factory.find("词库  "));
    EXPECT_NE(std::string::npos, factory.find("   **原装库  DicBk0000"));
    EXPECT_NE(std::string::npos, dated.find("     0 KB　   存于 23-05-14 15:30  DicBk2305141530"));
}

TEST_F(WordBaseBackupsTest, EntryTextHasTheVersionSizeAndFolder) {
    WordBaseStatus status;
    status.isValid = true;
    // The size is 6143 bytes, and the entry shows 5 KB, so the size is shown in whole KB rounded
    // down. The version is the local time of versionTime, formatted as yyyy-mm-dd hh:mm.
    status.versionTime = 1684078200;
    status.totalSize = 5 * 1024 + 1023;
    const LocalTime t = ToLocalTime(status.versionTime);
    char version[32];
    std::snprintf(version, sizeof version, "%4d-%02d-%02d %02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute);
    EXPECT_EQ(std::string("词库  ") + version + "，　　拼音　　　    占空间      5 KB　info  DicBk1",
              FormatBackupEntry("DicBk1", status, "info").GetString());
}

TEST_F(WordBaseBackupsTest, LongOrMultiLineInfoTextIsCutCleanly) {
    const std::string folder = Sub("DicBk1");
    WriteWordBase(folder, "i", "t", "n");
    // 59 two-byte characters and one ASCII byte: 119 bytes, then a character that would pass 120.
    std::string info = "x";
    for (int i = 0; i < 60; ++i) {
        info += "库";
    }
    std::ofstream(folder + "info.txt", std::ios::binary) << info;
    std::string text = MakeBackupEntry(m_dir.Folder(), "DicBk1")->text.GetString();
    EXPECT_NE(std::string::npos, text.find("KB　" + info.substr(0, 119) + "  DicBk1"));

    // Only the text before the first line break is kept.
    std::ofstream(folder + "info.txt", std::ios::binary) << "first\r\nsecond";
    text = MakeBackupEntry(m_dir.Folder(), "DicBk1")->text.GetString();
    EXPECT_NE(std::string::npos, text.find("KB　first  DicBk1"));
}

// A missing or empty file makes the base damaged. An unknown free space is refused. Space only 10
// bytes beyond kBackupSpareBytes is too little, though the three files hold 18 bytes. No case may
// leave a listed backup behind.
TEST_F(WordBaseBackupsTest, SaveRefusesWhatCannotBeSavedWell) {
    struct Case { const char* name; std::string texts; uint64_t free; bool known; BackupSaveResult want; };
    const Case kCases[] = {
        {"empty file", "", 1 << 30, true, BackupSaveResult::WordBaseDamaged},
        {"missing file", "-", 1 << 30, true, BackupSaveResult::WordBaseDamaged},
        {"unknown space", "texts", 1 << 30, false, BackupSaveResult::NoSpaceInfo},
        {"no room beyond the spare", "texts", kBackupSpareBytes + 10, true, BackupSaveResult::DiskFull},
        {"almost no room", "texts", 100, true, BackupSaveResult::DiskFull},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A separate folder per case, so a refused save cannot leave anything for the next case.
        TempFolder dir;
        const WordBaseFiles current = WriteWordBase(dir.Folder(), "index", c.texts, "initials");
        const BackupSaveOutcome outcome =
            SaveWordBaseBackup(dir.Folder(), current, 1000, FreeSpace(c.free, c.known));
        EXPECT_EQ(c.want, outcome.result);
        EXPECT_TRUE(ListBackups(dir.Folder()).empty());
    }
}

// The backup folder is named after the word base's own version time, not the 1000 passed. The 1000
// only goes into info.txt. Saving the same version again is AlreadySaved, even at a later time.
TEST_F(WordBaseBackupsTest, SaveCopiesTheWordBaseOnceForEachVersion) {
    const WordBaseFiles current = WriteWordBase(m_dir.Folder(), "index", "texts", "initials");
    const BackupSaveOutcome first =
        SaveWordBaseBackup(m_dir.Folder(), current, 1000, FreeSpace(1 << 30));
    ASSERT_EQ(BackupSaveResult::Saved, first.result);
    EXPECT_EQ(BackupFolderName(ToLocalTime(InspectWordBase(current).versionTime)), first.folderName);
    const std::string folder = m_dir.Folder() + first.folderName + "/";
    EXPECT_EQ(Contents(current), Contents(BackupFilesIn(folder)));
    EXPECT_EQ(BackupInfoText(ToLocalTime(1000)), TempFolder::Read(folder + "info.txt"));
    ASSERT_EQ(1u, ListBackups(m_dir.Folder()).size());

    EXPECT_EQ(BackupSaveResult::AlreadySaved,
              SaveWordBaseBackup(m_dir.Folder(), current, 2000, FreeSpace(1 << 30)).result);
}

TEST_F(WordBaseBackupsTest, RestoreKeepsTheCurrentWordBaseAsABackup) {
    // The current base is overwritten with the factory files. Its previous contents are kept as a
    // new backup named in keptFolderName, and no ".restore" file is left beside the first file.
    const WordBaseFiles current = WriteWordBase(m_dir.Folder(), "learned", "phrases", "ini");
    WriteWordBase(Sub("DicBk0000"), "factory-i", "factory-t", "factory-n");
    const RestoreOutcome outcome = RestoreWordBase(m_dir.Folder(), "DicBk0000", current, 1000,
                                                   DefaultBackupEnvironment());
    ASSERT_EQ(RestoreResult::Restored, outcome.result);
    EXPECT_EQ("factory-i|factory-t|factory-n|", Contents(current));
    ASSERT_FALSE(outcome.keptFolderName.empty());
    EXPECT_EQ("learned|phrases|ini|",
              Contents(BackupFilesIn(m_dir.Folder() + outcome.keptFolderName + "/")));
    EXPECT_FALSE(fs::exists(current.paths[0] + ".restore"));
}

// A backup of the same minute may hold another word base (taught on after it, or restored
// over): the current one is still kept, in a folder of its own.
TEST_F(WordBaseBackupsTest, RestoreKeepsTheCurrentWordBaseBesideABackupOfTheSameMinute) {
    const WordBaseFiles current = WriteWordBase(m_dir.Folder(), "learned", "phrases", "ini");
    WriteWordBase(Sub("DicBk0000"), "factory-i", "factory-t", "factory-n");
    const std::string sameMinute =
        BackupFolderName(ToLocalTime(InspectWordBase(current).versionTime));
    WriteWordBase(Sub(sameMinute), "older", "base", "files");
    const RestoreOutcome outcome =
        RestoreWordBase(m_dir.Folder(), "DicBk0000", current, 1000, DefaultBackupEnvironment());
    ASSERT_EQ(RestoreResult::Restored, outcome.result);
    // The folder name taken for the kept base gets "_2" appended, and the older backup of that
    // minute stays as it was, so three backups are listed.
    EXPECT_EQ(sameMinute + "_2", outcome.keptFolderName);
    EXPECT_EQ("learned|phrases|ini|",
              Contents(BackupFilesIn(m_dir.Folder() + outcome.keptFolderName + "/")));
    EXPECT_EQ("older|base|files|", Contents(BackupFilesIn(m_dir.Folder() + sameMinute + "/")));
    EXPECT_EQ(3u, ListBackups(m_dir.Folder()).size());
}

// Each failure leaves the current files unchanged and no ".restore" file beside the first one. A
// path that leaves the folder counts as an unusable backup. A directory placed where the third
// file's ".restore" copy would go makes the copy fail.
TEST_F(WordBaseBackupsTest, FailedRestoreLeavesTheCurrentWordBase) {
    struct Case { const char* name; const char* folder; std::string backupTexts; bool blockCopy; RestoreResult want; };
    const Case kCases[] = {
        {"empty backup file", "DicBk1", "", false, RestoreResult::BackupUnusable},
        {"missing backup file", "DicBk1", "-", false, RestoreResult::BackupUnusable},
        {"path out of the server folder", "DicBk1/../..", "t", false, RestoreResult::BackupUnusable},
        {"copy cannot be made", "DicBk1", "t", true, RestoreResult::CopyFailed},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const WordBaseFiles current = WriteWordBase(dir.Folder(), "learned", "phrases", "ini");
        fs::create_directories(dir.File("DicBk1"));
        WriteWordBase(dir.Folder() + "DicBk1/", "i", c.backupTexts, "n");
        if (c.blockCopy) {
            fs::create_directories(current.paths[2] + ".restore");
        }
        const RestoreOutcome outcome =
            RestoreWordBase(dir.Folder(), c.folder, current, 1000, DefaultBackupEnvironment());
        EXPECT_EQ(c.want, outcome.result);
        EXPECT_EQ("learned|phrases|ini|", Contents(current));
        EXPECT_FALSE(fs::exists(current.paths[0] + ".restore"));
    }
}

// Names that fail the backup-name check and folders that do not exist are refused. A folder
// holding only the backup is deleted. A folder that also holds other files loses only the backup
// and stays, and is no longer listed.
TEST_F(WordBaseBackupsTest, RemoveDeletesOnlyABackupFolder) {
    const std::string folder = Sub("DicBk1");
    WriteWordBase(folder, "i", "t", "n");
    std::ofstream(folder + "info.txt") << "x";
    EXPECT_FALSE(RemoveBackup(m_dir.Folder(), "DicBk1/.."));
    EXPECT_FALSE(RemoveBackup(m_dir.Folder(), "DicBk2"));
    EXPECT_TRUE(RemoveBackup(m_dir.Folder(), "DicBk1"));
    EXPECT_FALSE(fs::exists(folder));

    // A folder holding something else loses the backup but stays.
    const std::string other = Sub("DicBk3");
    WriteWordBase(other, "i", "t", "n");
    std::ofstream(other + "notes.txt") << "mine";
    EXPECT_TRUE(RemoveBackup(m_dir.Folder(), "DicBk3"));
    EXPECT_TRUE(fs::exists(other + "notes.txt"));
    EXPECT_TRUE(ListBackups(m_dir.Folder()).empty());
}

}  // namespace
