// Setting a backup as the current word base. The phrase texts, both indexes and the word
// links that point into the texts are replaced as one set or not at all: the backup is first
// checked as the engine will load it, the current word base is kept as a backup of its own,
// every new file is written and flushed beside the file it replaces, and a record naming them
// all (PhraseSaveSet.h) is put in place before the first replace, so that a restore cut off
// half-way is finished at the next start instead of leaving files that disagree.
#pragma once

#include <cstdint>
#include <string>

#include "WordBaseBackups.h"

enum class RestoreResult {
    Restored,
    BackupUnusable,  // folder or a file missing or empty: nothing touched
    BackupDamaged,   // the engine would refuse the backup's files: nothing touched
    CurrentNotKept,  // the current word base could not be backed up first: nothing touched
    CopyFailed,      // a backup file could not be copied: nothing touched
    // A current file could not be replaced (another program held it for longer than a
    // replace waits): no file was, and the word base is as it was.
    ReplaceFailed,
};
struct RestoreOutcome {
    RestoreResult result = RestoreResult::BackupUnusable;
    // The backup that holds the current word base as it was (made now, or found holding the
    // same files).
    std::string keptFolderName;
};
// Replaces the current word base (its files lie in one folder) by the backup.
RestoreOutcome RestoreWordBase(const std::string& serverFolder,
                               const std::string& folderName,
                               const WordBaseFiles& current,
                               int64_t now,
                               const BackupEnvironment& environment);
