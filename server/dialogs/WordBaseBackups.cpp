// This file is UTF-8; the build compiles its texts to GBK bytes, the server's narrow text.
#include "WordBaseBackups.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "FileBytes.h"
#include "PathFiles.h"

// Kept in step with WordBaseFiles::paths: BackupFilesIn joins entry i to a folder to give path i,
// so the three files have one order everywhere.
const char* const kWordBaseFileNames[kWordBaseFileCount] = {"pycizudic.idx", "CiZuFlat.igb",
                                                            "py2_3ZiCi1stZuMu.idx"};

namespace {

// Caps the names IsBackupFolderName accepts, well above the prefix plus the ten digits
// BackupFolderName writes.
constexpr size_t kMaxFolderNameLength = 64;
// A restore first copies to these siblings of the live files, so a failed copy never touches the
// word base in use.
constexpr char kTemporarySuffix[] = ".restore";

struct StatedFile : FileFacts {
    bool exists = false;
};

StatedFile StatFile(const std::string& path) {
    StatedFile facts;
    facts.exists = ReadFileFacts(path, facts);
    return facts;
}

std::string FolderPath(const std::string& serverFolder, const std::string& folderName) {
    // serverFolder is joined as it is, so it must already end in a separator; the result ends in
    // one too, ready for file names.
    return serverFolder + folderName + kPathSeparator;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The unsigned char cast keeps GBK bytes above 0x7F from reaching tolower as
               // negative values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// At most `limit` bytes, never ending in half a two-byte character, on one line.
std::string ShownInfoText(const std::string& text, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // A byte of 0x81 or more starts a two-byte character; with limit 4, "ab" followed by two
        // such characters keeps "ab" and the first character, then stops because the second would
        // need bytes 5 and 6.
        const size_t width = byte >= 0x81 ? 2 : 1;
        if (i + width > text.size() || shown.size() + width > limit || byte == '\r' ||
            byte == '\n' || byte == '\0') {
            break;
        }
        shown.append(text, i, width);
        i += width;
    }
    return shown;
}

std::string ReadInfoText(const std::string& folder) {
    std::vector<uint8_t> bytes;
    // At most kInfoTextShown bytes are read; a missing or unreadable info file gives empty text.
    if (!ReadFileBytes(folder + kBackupInfoFileName, kInfoTextShown, bytes)) {
        return std::string();
    }
    return ShownInfoText(std::string(bytes.begin(), bytes.end()), kInfoTextShown);
}

bool WriteInfoFile(const std::string& folder, int64_t now) {
    const std::string text = BackupInfoText(ToLocalTime(now));
    return WriteFileBytes(folder + kBackupInfoFileName,
                          reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool CopyOver(const std::string& from, const std::string& to,
              const BackupEnvironment& environment) {
    // Clearing attributes first lets the copy overwrite a target whose attributes would block it;
    // with no hook the copy is tried as it is.
    if (environment.clearAttributes && PathExists(to)) {
        environment.clearAttributes(to);
    }
    return CopyFileOver(from, to);
}

// Makes the version's folder and copies the word base into it, with "info.txt".
BackupSaveOutcome CopyIntoNewBackup(const std::string& serverFolder, const WordBaseFiles& current,
                                    const WordBaseStatus& status, int64_t now,
                                    const BackupEnvironment& environment) {
    BackupSaveOutcome outcome;
    // The folder is named after the word base's newest change time to the minute, not the time of
    // saving, so two saves of an unchanged word base pick the same folder.
    outcome.folderName = BackupFolderName(ToLocalTime(status.versionTime));
    const std::string folder = FolderPath(serverFolder, outcome.folderName);
    // A folder that cannot be created is read as that version already having a backup; the name is
    // still returned so the caller can check that folder.
    if (!CreateFolder(folder)) {
        outcome.result = BackupSaveResult::AlreadySaved;
        return outcome;
    }
    const WordBaseFiles target = BackupFilesIn(folder);
    for (int i = 0; i < kWordBaseFileCount; ++i) {
        CopyOver(current.paths[i], target.paths[i], environment);
    }
    WriteInfoFile(folder, now);
    outcome.result = BackupSaveResult::Saved;
    return outcome;
}

void RemoveTemporaries(const WordBaseFiles& current) {
    for (const std::string& path : current.paths) {
        RemoveFile(path + kTemporarySuffix);
    }
}

}  // namespace

LocalTime ToLocalTime(int64_t secondsSince1970) {
    const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm parts = {};
#ifdef _WIN32
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    // tm counts years from 1900 and months from 0; both are shifted to the calendar numbers
    // LocalTime holds.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min};
}

WordBaseFiles BackupFilesIn(const std::string& folder) {
    WordBaseFiles files;
    for (int i = 0; i < kWordBaseFileCount; ++i) {
        files.paths[i] = folder + kWordBaseFileNames[i];
    }
    return files;
}

WordBaseStatus InspectWordBase(const WordBaseFiles& files) {
    WordBaseStatus status;
    status.isValid = true;
    for (const std::string& path : files.paths) {
        const StatedFile facts = StatFile(path);
        // Any missing, empty or undated file makes the whole set invalid by returning a default
        // status rather than a partial one.
        if (!facts.exists || facts.size < 1 || facts.changeTime <= 0) {
            return WordBaseStatus{};
        }
        // The version is the newest change time among the files and the size is their sum, so a
        // change to any one file gives a new version.
        status.versionTime = std::max(status.versionTime, facts.changeTime);
        status.totalSize += facts.size;
    }
    return status;
}

std::string BackupFolderName(const LocalTime& time) {
    char name[32];
    // The prefix is followed by year modulo 100, month, day, hour and minute, two digits each, ten
    // digits in all.
    std::snprintf(name, sizeof name, "%s%02d%02d%02d%02d%02d", kBackupFolderPrefix,
                  time.year % 100, time.month, time.day, time.hour, time.minute);
    return name;
}

std::string BackupInfoText(const LocalTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "   存于 %02d-%02d-%02d %02d:%02d", time.year % 100,
                  time.month, time.day, time.hour, time.minute);
    return text;
}

bool IsFactoryBackup(const std::string& folderName) {
    return EqualsIgnoringCase(folderName, kFactoryBackupName);
}

bool IsBackupFolderName(const std::string& folderName) {
    const size_t prefixLength = sizeof kBackupFolderPrefix - 1;
    if (folderName.size() <= prefixLength || folderName.size() > kMaxFolderNameLength ||
        !EqualsIgnoringCase(folderName.substr(0, prefixLength), kBackupFolderPrefix)) {
        return false;
    }
    // Only letters, digits, underscore and dash pass, so a name cannot carry a separator or a dot
    // and every path built from it stays inside the server folder.
    return std::all_of(folderName.begin(), folderName.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

AString FormatBackupEntry(const std::string& folderName, const WordBaseStatus& status,
                          const std::string& infoText) {
    const LocalTime version = ToLocalTime(status.versionTime);
    char text[512];
    // Sizes are shown in whole KB, rounded down, and the factory backup shows a fixed mark in
    // place of its info text.
    std::snprintf(text, sizeof text, "词库  %4d-%02d-%02d %02d:%02d，　　拼音　　　    占空间 %6d KB　%s  %s",
                  version.year, version.month, version.day, version.hour, version.minute,
                  static_cast<int>(status.totalSize / 1024),
                  IsFactoryBackup(folderName) ? "   **原装库" : infoText.c_str(),
                  folderName.c_str());
    return AString(text);
}

std::optional<BackupEntry> MakeBackupEntry(const std::string& serverFolder,
                                           const std::string& folderName) {
    // Both the name pattern and the three files are checked before any info text is read; failing
    // either gives no entry.
    if (!IsBackupFolderName(folderName)) {
        return std::nullopt;
    }
    const std::string folder = FolderPath(serverFolder, folderName);
    const WordBaseStatus status = InspectWordBase(BackupFilesIn(folder));
    if (!status.isValid) {
        return std::nullopt;
    }
    const std::string info = IsFactoryBackup(folderName) ? std::string() : ReadInfoText(folder);
    return BackupEntry{folderName, FormatBackupEntry(folderName, status, info)};
}

std::vector<BackupEntry> ListBackups(const std::string& serverFolder) {
    std::vector<std::string> names;
    ListFolder(serverFolder, FolderEntryKind::Folder, names);
    // Names are sorted bytewise, so timestamped folders whose prefix has the same case list oldest
    // first within a century.
    std::sort(names.begin(), names.end());
    std::vector<BackupEntry> entries;
    for (const std::string& name : names) {
        if (std::optional<BackupEntry> entry = MakeBackupEntry(serverFolder, name)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

// lastBackup 0 means no backup was recorded, and an empty list never blocks, so a first backup is
// always allowed.
bool IsBackupTooSoon(int64_t now, int64_t lastBackup, bool isListEmpty) {
    // A clock set back since the last backup does not block backups until it catches up.
    return lastBackup != 0 && !isListEmpty && now >= lastBackup &&
           now - lastBackup < kMinSecondsBetweenBackups;
}

BackupEnvironment DefaultBackupEnvironment() {
    BackupEnvironment environment;
    environment.freeSpace = [](const std::string& folder, uint64_t& bytes) {
        return ReadFreeSpace(folder, bytes);
    };
    environment.clearAttributes = [](const std::string& path) { MakeWritable(path); };
    return environment;
}

BackupSaveOutcome SaveWordBaseBackup(const std::string& serverFolder, const WordBaseFiles& current,
                                     int64_t now, const BackupEnvironment& environment) {
    BackupSaveOutcome outcome;
    const WordBaseStatus status = InspectWordBase(current);
    if (!status.isValid) {
        outcome.result = BackupSaveResult::WordBaseDamaged;
        return outcome;
    }
    uint64_t freeBytes = 0;
    // A missing freeSpace hook is treated like a free-space figure that cannot be read.
    if (!environment.freeSpace || !environment.freeSpace(serverFolder, freeBytes)) {
        outcome.result = BackupSaveResult::NoSpaceInfo;
        return outcome;
    }
    // The first test guards the unsigned subtraction: with less free space than kBackupSpareBytes,
    // the difference would wrap to a huge value and let any size pass.
    if (freeBytes < kBackupSpareBytes || status.totalSize > freeBytes - kBackupSpareBytes) {
        outcome.result = BackupSaveResult::DiskFull;
        return outcome;
    }
    return CopyIntoNewBackup(serverFolder, current, status, now, environment);
}

RestoreOutcome RestoreWordBase(const std::string& serverFolder, const std::string& folderName,
                               const WordBaseFiles& current, int64_t now,
                               const BackupEnvironment& environment) {
    RestoreOutcome outcome;
    if (!IsBackupFolderName(folderName)) {
        return outcome;
    }
    const WordBaseFiles backup = BackupFilesIn(FolderPath(serverFolder, folderName));
    // The backup only has to hold three non-empty files; unlike InspectWordBase, their change
    // times are not checked.
    for (const std::string& path : backup.paths) {
        const StatedFile facts = StatFile(path);
        if (!facts.exists || facts.size < 1) {
            return outcome;
        }
    }
    const WordBaseStatus currentStatus = InspectWordBase(current);
    // A valid current word base is saved as a backup before it is overwritten; an invalid one is
    // replaced without being kept, and keptFolderName stays empty.
    if (currentStatus.isValid) {
        const BackupSaveOutcome kept =
            CopyIntoNewBackup(serverFolder, current, currentStatus, now, environment);
        if (kept.result == BackupSaveResult::Saved) {
            // A freshly made folder that does not list as a valid entry means a copy into it
            // failed, so it is removed and the restore stops before touching the live files.
            if (!MakeBackupEntry(serverFolder, kept.folderName)) {
                RemoveBackup(serverFolder, kept.folderName);
                outcome.result = RestoreResult::CurrentNotKept;
                return outcome;
            }
            outcome.keptFolderName = kept.folderName;
        } else if (!MakeBackupEntry(serverFolder, kept.folderName)) {
            // A folder of this version that is not a usable copy of it keeps nothing.
            outcome.result = RestoreResult::CurrentNotKept;
            return outcome;
        }
    }
    for (int i = 0; i < kWordBaseFileCount; ++i) {
        // Every file goes to its temporary first; if any copy fails, all temporaries are removed
        // and the live word base is unchanged.
        if (!CopyFileOver(backup.paths[i], current.paths[i] + kTemporarySuffix)) {
            RemoveTemporaries(current);
            outcome.result = RestoreResult::CopyFailed;
            return outcome;
        }
    }
    outcome.result = RestoreResult::Restored;
    // Each replacement is attempted even after one fails; a failure only turns the result into
    // ReplaceFailed.
    for (int i = 0; i < kWordBaseFileCount; ++i) {
        if (environment.clearAttributes && PathExists(current.paths[i])) {
            environment.clearAttributes(current.paths[i]);
        }
        if (!ReplaceFileWithTemporary(current.paths[i] + kTemporarySuffix, current.paths[i])) {
            outcome.result = RestoreResult::ReplaceFailed;
        }
    }
    RemoveTemporaries(current);
    return outcome;
}

bool RemoveBackup(const std::string& serverFolder, const std::string& folderName) {
    // The name check keeps deletion inside the server folder, for the reason given in
    // IsBackupFolderName.
    if (!IsBackupFolderName(folderName)) {
        return false;
    }
    const std::string folder = FolderPath(serverFolder, folderName);
    if (!IsFolder(folder)) {
        return false;
    }
    // Files are deleted by their known names, never by listing the folder, and true is returned
    // once the folder exists, whatever these deletions do.
    for (const std::string& path : BackupFilesIn(folder).paths) {
        RemoveFile(path);
    }
    RemoveFile(folder + kBackupInfoFileName);
    RemoveEmptyFolder(folder);  // a folder holding other files stays
    return true;
}
