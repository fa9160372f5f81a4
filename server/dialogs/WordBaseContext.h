// What the word-base manager does to the engine's word base, apart from its window: the
// engine's files and steps, and the steps of saving the current word base and of setting a
// backup as current, so that they can run on a real engine without the dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "WordBaseBackups.h"
#include "WordBaseRestore.h"

class CChnChars;

// What the dialog needs from the engine and the system, so that tests can give their own.
struct WordBaseContext {
    std::string backupFolder;  // the "DicBk" folders' parent, ending in a path separator
    WordBaseFiles current;
    BackupEnvironment environment;
    // Clear the input and write what the engine learned: before a backup, and (new phrases
    // filed again first) before a backup replaces the word base; flushLearned is false when
    // something learned is still not on disk.
    std::function<void()> saveLearned;
    std::function<bool()> flushLearned;
    // Reads the word base from disk again.
    std::function<void()> reload;
    std::function<int64_t()> now;
};

// The engine's word base and steps, with its backups in backupFolder (the folder of the
// engine's word-base files).
WordBaseContext EngineWordBaseContext(CChnChars& engine, const std::string& backupFolder);

// "Save Current Word-Base" once the five-minute rule let it go on.
BackupSaveOutcome SaveCurrentWordBase(const WordBaseContext& context, int64_t now);
// "Set Current Word-Base" for a usable backup: what was learned is written first (and the
// word base is left alone when that fails: CurrentNotKept), then the backup replaces the word
// base and the engine reads it.
RestoreOutcome SetCurrentWordBase(const WordBaseContext& context, const std::string& folderName);
