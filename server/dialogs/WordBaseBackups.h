// The word-base backups apart from their dialog: dated copies of the three phrase dictionary
// files (with the word links that point into them) in "DicBk" folders of the server folder,
// the rule for a usable backup, the list texts, and saving and removing a backup.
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
// The word links ("depend1.map", "depend2.map") name phrases by their offsets in the texts:
// they are kept and restored with the word base, but a backup is usable without them.
constexpr int kWordLinkFileCount = 2;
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

// The three files of a word base, in copy order, and its word links.
struct WordBaseFiles {
    std::string paths[kWordBaseFileCount];
    std::string linkPaths[kWordLinkFileCount];
};
// The files of the backup in the folder (ending in a path separator).
WordBaseFiles BackupFilesIn(const std::string& folder);
// The backup's folder, ending in a path separator.
std::string BackupFolderPath(const std::string& serverFolder, const std::string& folderName);
// Each of the three files exists and holds at least 1 byte.
bool HoldsEveryWordBaseFile(const WordBaseFiles& files);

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
    // True when the engine would load the word base of the folder (ending in a separator);
    // none: not checked.
    std::function<bool(const std::string& folder)> checkWordBase;
};
BackupEnvironment DefaultBackupEnvironment();

enum class BackupSaveResult {
    Saved,            // folder made and a usable copy put in it
    WordBaseDamaged,  // a current file is missing, empty or undated
    NoSpaceInfo,
    DiskFull,
    AlreadySaved,  // a backup holding these very files exists (folderName names it)
    NotCopied,     // the folder could not be made or the copy is not usable
};
struct BackupSaveOutcome {
    BackupSaveResult result = BackupSaveResult::WordBaseDamaged;
    std::string folderName;
};
BackupSaveOutcome SaveWordBaseBackup(const std::string& serverFolder, const WordBaseFiles& current,
                                     int64_t now, const BackupEnvironment& environment);
// Keeps the current word base (valid, see InspectWordBase) as a backup, without the checks
// of a save: in a new folder named after its version, or "_2", "_3"... after that name when
// a backup of the same minute holds other files; AlreadySaved when one holds these.
BackupSaveOutcome KeepWordBase(const std::string& serverFolder,
                               const WordBaseFiles& current,
                               int64_t now,
                               const BackupEnvironment& environment);

// The first start of a user makes the factory backup "DicBk0000" in the user's folder from
// the shipped word base (the user's copy is made from it at the same start); nothing when
// the folder exists or both folders are one. False when it could not be made.
bool MakeFactoryBackup(const std::string& shippedFolder, const std::string& userFolder);

// Deletes the backup's files and its folder; false when there was no such folder.
bool RemoveBackup(const std::string& serverFolder, const std::string& folderName);
