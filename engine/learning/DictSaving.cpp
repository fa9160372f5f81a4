// Saving the phrase dictionary. Each changed buffer is first written whole to a temporary
// file of its own (named with the process id, so two servers never share one) and flushed to
// the disk; only then, under the save lock that the server processes of one folder share, is
// the record of the set put in place (PhraseSaveSet.h) and do the temporary files take the
// places of their real files, all of them or none. A crash therefore never leaves a
// half-written file nor a set whose index and texts disagree (the record finishes a set cut
// off halfway at the next start), a running process never leaves one either, and whatever
// could not be saved stays marked for the next save.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "AtomicSave.h"
#include "DictSavePaths.h"
#include "FileBytes.h"
#include "FileReplace.h"
#include "PathFiles.h"
#include "PhraseSaveSet.h"

namespace {

constexpr const char* kOpenErrorText = "Error%d: Cannot open file[%s]!";
constexpr int kReplaceError = 140;
constexpr int kMessageBoxOk = 0;

enum class DictFile { PhraseText, PinyinIndex, InitialsIndex };

// What tells one file of the dictionary from the others in a save.
struct DictFileKind {
    DictFile file;
    int fileNumber;          // in the name of its temporary file
    int openError;           // shown when its temporary file cannot be opened
    int openErrorResult;     // what the save then returns
    const char* shortWrite;  // shown when its temporary file cannot be written whole
};

constexpr DictFileKind kPhraseTextFile{DictFile::PhraseText, 0, 131, 0,
                                       "Error00: Cannot save cizu dictionary file!"};
constexpr DictFileKind kPinyinIndexFile{DictFile::PinyinIndex, 1, 133, -1,
                                        "Error1: Cannot save cizu index file!"};
constexpr DictFileKind kInitialsIndexFile{DictFile::InitialsIndex, 3, 133, -1,
                                          "Error20: Cannot save cizu index file!"};

}  // namespace

// One changed buffer on its way to disk.
struct DictFileSave {
    DictFileKind kind;
    const DataFileBuffer* buffer;
    std::string realPath;
    std::string stagingPath;
};

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

enum class WriteResult { Written, CannotOpen, Short };

WriteResult WriteWhole(const std::string& path, const DataFileBuffer& buffer) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, "wb"));
    if (file == nullptr) {
        return WriteResult::CannotOpen;
    }
    const size_t size = buffer.Size();
    const bool written = size == 0 || std::fwrite(buffer.Data(), 1, size, file.get()) == size;
    const bool flushed = written && FlushFileToDisk(file.get());
    // Only a successful close tells that the bytes left the C library's buffer.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && flushed && closed) {
        return WriteResult::Written;
    }
    RemoveFile(path);
    return WriteResult::Short;
}

std::vector<PhraseSaveSetEntry> SaveSetOf(const std::string& folder,
                                          const std::vector<DictFileSave>& files) {
    std::vector<PhraseSaveSetEntry> entries;
    for (const DictFileSave& save : files) {
        entries.push_back({save.stagingPath.substr(folder.size()),
                           save.realPath.substr(save.realPath.find_last_of("\\/") + 1),
                           static_cast<uint64_t>(save.buffer->Size())});
    }
    return entries;
}

}  // namespace

bool CChnChars::ReplaceRealFile(const DictFileSave& save) {
    m_host.MakeFileWritable(save.realPath.c_str());
    if (ReplaceFileWithTemporary(save.stagingPath, save.realPath)) {
        return true;
    }
    // One still there was refused for as long as a replace waits: another program holds the
    // file. The save is tried again later, and the user is told of it once in a run (not by
    // a box at every save, nor at the exit, where the kept learning is reported).
    if (PathExists(save.stagingPath)) {
        m_host.Trace("Another program holds a file of the phrase dictionary: saving later");
        return false;
    }
    // A temporary file that went is written again through one of the writer's own.
    if (WriteFileBytes(save.realPath, save.buffer->Data(), save.buffer->Size())) {
        return true;
    }
    m_host.ChnMessageBoxFmt(kOpenErrorText, kMessageBoxOk, 0, kReplaceError, save.realPath.c_str());
    return false;
}

// The texts and the indexes that point into them change together: while the process runs,
// no other reader of the folder finds new texts beside old indexes. Only where a temporary
// file went meanwhile are the files put in one by one, as a replace refused halfway was
// before (the record of the set finishes that at the next start).
std::vector<bool> CChnChars::ReplaceRealFiles(const std::vector<DictFileSave>& files) {
    std::vector<FileReplacement> set;
    bool staged = true;
    for (const DictFileSave& save : files) {
        m_host.MakeFileWritable(save.realPath.c_str());
        set.push_back({save.stagingPath, save.realPath});
        staged = staged && PathExists(save.stagingPath);
    }
    std::vector<bool> replaced(files.size(), false);
    if (staged && ReplaceAllWithTemporaries(set)) {
        replaced.assign(files.size(), true);
    } else if (staged) {
        // Every file is as it was: another program holds one of them past the wait. The
        // save is tried again later; the user is told of it once in a run.
        m_host.Trace("Another program holds a file of the phrase dictionary: saving later");
    } else {
        for (size_t i = 0; i < files.size() && ReplaceRealFile(files[i]); ++i) {
            replaced[i] = true;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (replaced[i]) {
            NoteFileSaved(files[i].realPath);
        }
    }
    return replaced;
}

int CChnChars::SaveDictionaries(int milliseconds) {
    if (m_dictChangeTime == 0 && m_dependDirty == 0) {
        return 0;
    }
    if (!OpenSaveLock()) {
        NoteSaveRefused();
        return 0;
    }
    // Held from before the folder's set is read for what another process saved until every
    // file is replaced: no save of another process can fall between the two and be lost.
    SaveLockScope lock(*m_saveLock, milliseconds);
    if (!lock.IsHeld()) {
        m_host.Trace("The dictionary save lock is busy: saving later");
        NoteSaveRefused();
        return 0;
    }
    if (m_saveSetPending) {
        m_saveSetPending = CompletePhraseSaveSet(m_host.UserFolder().GetString()) == kSaveSetHeld;
    }
    if (m_saveSetPending) {
        m_host.Trace("A file of an interrupted phrase save is still held: saving later");
        NoteSaveRefused();
        return 0;
    }
    MergeSavedElsewhere();
    if (m_dictChangeTime == 0) {
        // Every phrase is on disk: word links whose last write failed may follow now.
        SaveDependMap();
        return 0;
    }
    const int saved = WriteDictionaryFiles();
    if (saved != 1 && HoldsUnsavedPhrases()) {
        NoteSaveRefused();
    }
    return saved;
}

int CChnChars::WriteDictionaryFiles() {
    const std::string folder(m_host.UserFolder().GetString());
    const int processId = m_host.ProcessId();
    std::vector<DictFileSave> files;
    if (m_phraseDirty && !m_phraseData.IsEmpty()) {
        files.push_back({kPhraseTextFile, &m_phraseData, m_phrasePath.GetString(), {}});
    }
    if (m_pyIndexDirty && !m_pyIndex.IsEmpty()) {
        files.push_back({kPinyinIndexFile, &m_pyIndex, m_pyIndexPath.GetString(), {}});
    }
    if (m_pyIndexDirty && !m_initialsIndex.IsEmpty()) {
        files.push_back(
            {kInitialsIndexFile, &m_initialsIndex, m_initialsIndexPath.GetString(), {}});
    }
    if (files.empty()) {
        return 0;
    }

    for (DictFileSave& save : files) {
        if (!MakeStagingPath(folder, save.kind.fileNumber, processId, save.stagingPath)) {
            m_host.Trace("Cannot save the phrase dictionary: unusable data folder");
            return 0;
        }
        m_host.MakeFileWritable(save.stagingPath.c_str());
        const WriteResult result = WriteWhole(save.stagingPath, *save.buffer);
        if (result == WriteResult::CannotOpen) {
            m_host.ChnMessageBoxFmt(kOpenErrorText, kMessageBoxOk, 0, save.kind.openError,
                                    save.stagingPath.c_str());
            return save.kind.openErrorResult;
        }
        if (result == WriteResult::Short) {
            m_host.ChnMessageBox(save.kind.shortWrite, kMessageBoxOk);
            return 0;
        }
    }

    if (!WritePhraseSaveSet(folder, SaveSetOf(folder, files))) {
        m_host.Trace("Cannot record the phrase dictionary's save: saving later");
        return 0;
    }
    const std::vector<bool> replaced = ReplaceRealFiles(files);
    const bool allReplaced = std::find(replaced.begin(), replaced.end(), false) == replaced.end();
    if (allReplaced) {
        RemovePhraseSaveSet(folder);
    }
    // The first-letter index is saved under the pinyin index's flag: both must be in place
    // before it is cleared.
    bool phraseTextSaved = true;
    bool indexesSaved = true;
    bool textWritten = false;
    bool indexWritten = false;
    for (size_t i = 0; i < files.size(); ++i) {
        const bool isText = files[i].kind.file == DictFile::PhraseText;
        (isText ? textWritten : indexWritten) = true;
        if (!replaced[i]) {
            (isText ? phraseTextSaved : indexesSaved) = false;
        }
    }
    if (phraseTextSaved) {
        m_phraseDirty = 0;
        m_phraseTextOnDisk = StampOf(m_phraseData);
        // The links on disk may point into texts of another order: ours follow our texts.
        if (textWritten && (m_dependByChar.GetCount() > 0 || m_dependByPhrase.GetCount() > 0)) {
            m_dependDirty = 1;
        }
    }
    if (indexesSaved) {
        m_pyIndexDirty = 0;
        if (indexWritten) {
            NoteIndexesOnDisk();
        }
    }
    if (!phraseTextSaved || !indexesSaved) {
        return -1;
    }
    SaveDependMap();
    m_dictChangeTime = 0;
    m_unsavedPhrases.clear();
    return 1;
}

int CChnChars::FlushNewPhrases() {
    if (m_newPhrases.GetSize() == 0) {
        return 0;
    }
    const bool loadedHere = m_pyIndex.IsEmpty() && LoadFile(1);
    for (int i = 0; i < m_newPhrases.GetSize(); ++i) {
        const KeyPos& queued = m_newPhrases[i];
        AddPhrase(queued.text.GetString(), 0, queued.position);
    }
    // Its save stands for the caller's: a file held elsewhere is waited for once.
    SaveDictionaries(kSaveLockWaitMs);
    // An index that holds unsaved entries is the only copy of them: it stays.
    if (loadedHere && m_pyIndexDirty == 0) {
        m_pyBuckets.reset();
        m_pyIndex.Free();
        m_pyIndexSize = 0;
    }
    m_newPhrases.RemoveAll();
    return 1;
}
