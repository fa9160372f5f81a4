/*
 * Ties the backup and restore steps to a live engine. EngineWordBaseContext copies the engine's
 * five file paths into a context and wraps the engine's save, flush and reload calls in closures
 * that capture the engine by reference, so the engine must outlive the context.
 * SaveCurrentWordBase writes what was learned before copying. SetCurrentWordBase flushes first and
 * stops when anything stays unsaved, then restores, and reloads only after a full restore.
 */
#include "WordBaseContext.h"

#include <ctime>

#include "ChnChars.h"
#include "PhraseFileLoads.h"

namespace {

// Lock waits passed to SaveDictionaries: a save before a backup may wait longer than the flush
// before a restore.
constexpr int kSaveLockWaitForBackup = 60000;
constexpr int kSaveLockWaitForRestore = 7000;

}  // namespace

WordBaseContext EngineWordBaseContext(CChnChars& engine, const std::string& backupFolder) {
    WordBaseContext context;
    context.backupFolder = backupFolder;
    context.current.paths[0] = engine.m_pyIndexPath.GetString();
    context.current.paths[1] = engine.m_phrasePath.GetString();
    context.current.paths[2] = engine.m_initialsIndexPath.GetString();
    context.current.linkPaths[0] = engine.m_depend1Path.GetString();
    context.current.linkPaths[1] = engine.m_depend2Path.GetString();
    context.environment = DefaultBackupEnvironment();
    // Loads the folder's phrase files as the engine would; the error text is dropped, so only pass
    // or fail reaches the restore.
    context.environment.checkWordBase = [](const std::string& folder) {
        std::string error;
        return CheckPhraseFiles(folder, error);
    };
    context.saveLearned = [&engine] {
        engine.ResetInput(1, 0, 0);
        engine.SaveDictionaries(kSaveLockWaitForBackup);
    };
    // False here becomes CurrentNotKept in SetCurrentWordBase, before any file is touched.
    context.flushLearned = [&engine] {
        engine.ResetInput(1, 0, 0);
        engine.FlushNewPhrases();
        engine.SaveDictionaries(kSaveLockWaitForRestore);
        return !engine.HoldsUnsavedPhrases();
    };
    context.reload = [&engine] { engine.ReloadCharData(1); };
    context.now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    return context;
}

BackupSaveOutcome SaveCurrentWordBase(const WordBaseContext& context, int64_t now) {
    if (context.saveLearned) {
        context.saveLearned();
    }
    return SaveWordBaseBackup(context.backupFolder, context.current, now, context.environment);
}

RestoreOutcome SetCurrentWordBase(const WordBaseContext& context, const std::string& folderName) {
    // Learning that is not on disk would be in neither the kept backup nor the new base.
    if (context.flushLearned && !context.flushLearned()) {
        RestoreOutcome outcome;
        outcome.result = RestoreResult::CurrentNotKept;
        return outcome;
    }
    // The context's clock wins when given; the time only reaches RestoreWordBase for naming the
    // backup that keeps the current base.
    const int64_t now = context.now ? context.now() : static_cast<int64_t>(std::time(nullptr));
    const RestoreOutcome outcome = RestoreWordBase(context.backupFolder, folderName,
                                                   context.current, now, context.environment);
    // Any result other than Restored leaves the files as they were, so the engine keeps what it
    // already has loaded.
    if (outcome.result == RestoreResult::Restored && context.reload) {
        context.reload();
    }
    return outcome;
}
