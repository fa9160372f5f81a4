#include "WordBaseRestore.h"

#include <cstdio>
#include <vector>

#include "AtomicSave.h"
#include "DependMapFile.h"
#include "FileBytes.h"
#include "PhraseSaveSet.h"

namespace {

constexpr char kStagingSuffix[] = ".restore";
// No word-base file comes near this; a larger one is not copied.
constexpr size_t kMaxWordBaseFileBytes = size_t{256} << 20;

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

// The backup's word links; maps without entries when it has none (the factory backup, or one
// made before links were kept): links learned with another word base name phrases by their
// offsets in that base's texts.
std::vector<uint8_t> LinkBytes(const std::string& path, bool isCharMap) {
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, kMaxDependMapFileSize, bytes)) {
        return bytes;
    }
    return isCharMap ? WriteCharDependMap(CharDependMap(kDependMapNodesPerBlock))
                     : WritePhraseDependMap(PhraseDependMap(kDependMapNodesPerBlock));
}

class StagedSet {
  public:
    explicit StagedSet(std::string folder) : m_folder(std::move(folder)) {}
    ~StagedSet() {
        if (!m_isRecorded) {
            for (const PhraseSaveSetEntry& entry : m_entries) {
                std::remove((m_folder + entry.temporaryName).c_str());
            }
        }
    }
    StagedSet(const StagedSet&) = delete;
    StagedSet& operator=(const StagedSet&) = delete;

    // Writes and flushes the bytes beside the file they are to replace.
    bool Stage(const std::vector<uint8_t>& bytes, const std::string& realPath) {
        const std::string temporaryName = NameOf(realPath) + kStagingSuffix;
        m_entries.push_back({temporaryName, NameOf(realPath), bytes.size()});
        return WriteFlushedFile(m_folder + temporaryName, bytes.data(), bytes.size());
    }
    bool Record() {
        m_isRecorded = WritePhraseSaveSet(m_folder, m_entries);
        return m_isRecorded;
    }
    // Every staged file in its place, or none: a base of one backup's texts and another's
    // indexes would offer wrong phrases, and what is learned into it could not be kept. When
    // a file stays held elsewhere, the record and the staged files go and the base stays as
    // it was.
    bool ReplaceAll(const BackupEnvironment& environment) {
        std::vector<FileReplacement> files;
        for (const PhraseSaveSetEntry& entry : m_entries) {
            const std::string real = m_folder + entry.realName;
            if (environment.clearAttributes) {
                environment.clearAttributes(real);
            }
            files.push_back({m_folder + entry.temporaryName, real});
        }
        const bool replaced = ReplaceAllWithTemporaries(files);
        RemovePhraseSaveSet(m_folder);
        m_isRecorded = replaced;  // else the staged files go with the record
        return replaced;
    }

  private:
    std::string m_folder;
    std::vector<PhraseSaveSetEntry> m_entries;
    bool m_isRecorded = false;
};

bool StageBackup(const WordBaseFiles& backup, const WordBaseFiles& current, StagedSet& staged) {
    for (int i = 0; i < kWordBaseFileCount; ++i) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(backup.paths[i], kMaxWordBaseFileBytes, bytes) ||
            !staged.Stage(bytes, current.paths[i])) {
            return false;
        }
    }
    for (int i = 0; i < kWordLinkFileCount; ++i) {
        if (!staged.Stage(LinkBytes(backup.linkPaths[i], i == 0), current.linkPaths[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

RestoreOutcome RestoreWordBase(const std::string& serverFolder,
                               const std::string& folderName,
                               const WordBaseFiles& current,
                               int64_t now,
                               const BackupEnvironment& environment) {
    RestoreOutcome outcome;
    if (!IsBackupFolderName(folderName)) {
        return outcome;
    }
    const std::string backupFolder = BackupFolderPath(serverFolder, folderName);
    const WordBaseFiles backup = BackupFilesIn(backupFolder);
    if (!HoldsEveryWordBaseFile(backup)) {
        return outcome;
    }
    if (environment.checkWordBase && !environment.checkWordBase(backupFolder)) {
        outcome.result = RestoreResult::BackupDamaged;
        return outcome;
    }
    if (InspectWordBase(current).isValid) {
        const BackupSaveOutcome kept = KeepWordBase(serverFolder, current, now, environment);
        if (kept.result != BackupSaveResult::Saved &&
            kept.result != BackupSaveResult::AlreadySaved) {
            outcome.result = RestoreResult::CurrentNotKept;
            return outcome;
        }
        outcome.keptFolderName = kept.folderName;
    }
    StagedSet staged(FolderOf(current.paths[0]));
    if (!StageBackup(backup, current, staged) || !staged.Record()) {
        outcome.result = RestoreResult::CopyFailed;
        return outcome;
    }
    outcome.result =
        staged.ReplaceAll(environment) ? RestoreResult::Restored : RestoreResult::ReplaceFailed;
    return outcome;
}
