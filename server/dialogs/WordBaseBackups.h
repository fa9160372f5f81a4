// The word-base backups apart from their dialog: dated copies of the three phrase dictionary
// files in "DicBk" folders of the server folder, the rule for a usable backup, the list
// texts, and saving, restoring and removing a backup.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AString.h"

constexpr char kBackupFolderPrefix[] = "DicBk";
constexpr char kFactoryBackupName[] = "DicBk0000";
constexpr char kBackupInfoFileName[] = "info.txt";
constexpr int kWordBaseFileCount = 3;
// In copy order: pinyin index, phrase texts, initials index.
extern const char* const kWordBaseFileNames[kWordBaseFileCount];
constexpr int64_t kMinSecondsBetweenBackups = 300;
// A backup leaves at least this much of the volume free.
constexpr uint64_t kBackupSpareBytes = 102400;
// The list shows at most this much of a backup's "info.txt".
constexpr size_t kInfoTextShown = 120;

struct LocalTime {
    int year = 0;  // full year
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
LocalTime ToLocalTime(int64_t secondsSince1970);

// The three files of a word base, in copy order.
struct WordBaseFiles {
    std::string paths[kWordBaseFileCount];
};
// The files of the backup in the folder (ending in a path separator).
WordBaseFiles BackupFilesIn(const std::string& folder);

// Usable: every file exists, is at least 1 byte long and was changed after 1970.
struct WordBaseStatus {
    bool isValid = false;
    int64_t versionTime = 0;  // the newest change time of the three
    uint64_t totalSize = 0;
};
WordBaseStatus InspectWordBase(const WordBaseFiles& files);

// "DicBk" + two digits each of year mod 100, month, day, hour, minute.
std::string BackupFolderName(const LocalTime& time);
// The GBK line of "info.txt".
std::string BackupInfoText(const LocalTime& time);
bool IsFactoryBackup(const std::string& folderName);
// Only a plain "DicBk..." name of the server folder: nothing that leads elsewhere.
bool IsBackupFolderName(const std::string& folderName);
// The GBK list text of a usable backup.
AString FormatBackupEntry(const std::string& folderName, const WordBaseStatus& status,
                          const std::string& infoText);

// A list entry keeps the folder it was made from: the text shows "info.txt", which anyone can
// edit, so the folder is never read back from the text.
struct BackupEntry {
    std::string folderName;
    AString text;
};
// The entry of the folder when it holds a usable backup.
std::optional<BackupEntry> MakeBackupEntry(const std::string& serverFolder,
                                           const std::string& folderName);
// Every usable backup of the server folder, by folder name.
std::vector<BackupEntry> ListBackups(const std::string& serverFolder);

bool IsBackupTooSoon(int64_t now, int64_t lastBackup, bool isListEmpty);

// What the file steps need from the system; the defaults use the standard library.
struct BackupEnvironment {
    // Free bytes of the volume of the folder; false when that cannot be told.
    std::function<bool(const std::string& folder, uint64_t& bytes)> freeSpace;
    // Clears the read-only and hidden attributes of a file about to be overwritten.
    std::function<void(const std::string& path)> clearAttributes;
};
BackupEnvironment DefaultBackupEnvironment();

enum class BackupSaveResult {
    Saved,            // folder made and copied (the copy may still be unusable)
    WordBaseDamaged,  // a current file is missing, empty or undated
    NoSpaceInfo,
    DiskFull,
    AlreadySaved,     // the folder of this version exists
};
struct BackupSaveOutcome {
    BackupSaveResult result = BackupSaveResult::WordBaseDamaged;
    std::string folderName;
};
BackupSaveOutcome SaveWordBaseBackup(const std::string& serverFolder, const WordBaseFiles& current,
                                     int64_t now, const BackupEnvironment& environment);

enum class RestoreResult {
    Restored,
    BackupUnusable,    // folder or a file missing or empty: nothing touched
    CurrentNotKept,    // the current word base could not be backed up first: nothing touched
    CopyFailed,        // a backup file could not be copied: nothing touched
    ReplaceFailed,     // a current file could not be replaced; the kept backup has them all
};
struct RestoreOutcome {
    RestoreResult result = RestoreResult::BackupUnusable;
    // The backup made of the current word base on the way, when one was made.
    std::string keptFolderName;
};
// Replaces the current word base by the backup. The current one is first kept as a backup of
// its own version (unless that exists), and the new files are copied beside the current ones
// before any is replaced, so no failure loses the word base the user had.
RestoreOutcome RestoreWordBase(const std::string& serverFolder, const std::string& folderName,
                               const WordBaseFiles& current, int64_t now,
                               const BackupEnvironment& environment);

// Deletes the backup's files and its folder; false when there was no such folder.
bool RemoveBackup(const std::string& serverFolder, const std::string& folderName);
