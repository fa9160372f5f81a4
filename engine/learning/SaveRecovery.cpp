// What the start of a run does about earlier runs that ended badly: a save of the phrase set
// that was recorded but not finished is finished, a file whose replace was cut off between
// setting the old one aside and moving the new one in gets the old one back, temporary files
// of processes that no longer run are removed, and learning that an earlier run could not
// save (its save lock stayed busy, or the disk was full) is merged from the side file it left.
#include <algorithm>

#include "AtomicSave.h"
#include "ChnChars.h"
#include "DataNotices.h"
#include "DictSavePaths.h"
#include "FileBytes.h"
#include "PhraseCheckRecord.h"
#include "PhraseSaveSet.h"
#include "SaveLock.h"
#include "UserDataCopies.h"

namespace {

constexpr const char* kKeptLearningFileName = "cizulearned.keep";
// A side file holds one session's phrases; anything larger is not one of ours.
constexpr size_t kMaxKeptLearningBytes = 1 << 20;

// The side file holds each phrase followed by a NUL byte.
std::vector<std::string> SplitKeptPhrases(const std::vector<uint8_t>& kept) {
    std::vector<std::string> phrases;
    size_t start = 0;
    for (size_t at = 0; at < kept.size(); ++at) {
        if (kept[at] == 0) {
            phrases.emplace_back(kept.begin() + static_cast<std::ptrdiff_t>(start),
                                 kept.begin() + static_cast<std::ptrdiff_t>(at));
            start = at + 1;
        }
    }
    return phrases;
}

}  // namespace

bool CChnChars::OpenSaveLock() {
    if (m_saveLock != nullptr) {
        return true;
    }
    const std::string folder(m_host.UserFolder().GetString());
    std::string lockName;
    if (MakeSaveLockName(folder, lockName)) {
        m_saveLock = SaveLock::Open(lockName, folder);
    }
    if (m_saveLock == nullptr) {
        m_host.Trace("Cannot create the dictionary save lock");
        return false;
    }
    return true;
}

void CChnChars::RecoverInterruptedSaves() {
    const std::string folder(m_host.UserFolder().GetString());
    if (folder.empty() || !OpenSaveLock()) {
        return;
    }
    const SaveLockWait wait = m_saveLock->Wait(kSaveLockWaitMs);
    if (wait != SaveLockWait::Acquired && wait != SaveLockWait::Abandoned) {
        return;  // another server is saving: it finishes its own save
    }
    const int completed = CompletePhraseSaveSet(folder);
    m_saveSetPending = completed == kSaveSetHeld;
    if (completed == kSaveSetRefused) {
        m_host.Trace("A damaged record of an interrupted phrase save was removed");
    }
    for (const std::string& name : RewrittenFileNames()) {
        RestoreSetAside(folder + name);
    }
    // The check record is replaced the same way; a copy set aside and left behind (its
    // removal refused while a reader held it) goes now.
    RestoreSetAside(folder + kPhraseCheckFileName);
    if (completed == kSaveSetHeld) {
        // The interrupted save's temporary files are the only copy of its new set.
        m_host.Trace(
            "A file of an interrupted phrase save is held: finishing it at the next start");
    } else {
        RemoveStaleTemporaries(folder);
    }
    m_saveLock->Release();
}

std::string CChnChars::KeptLearningPath() {
    return std::string(m_host.UserFolder().GetString()) + kKeptLearningFileName;
}

void CChnChars::KeepUnsavedLearning() {
    if (m_unsavedPhrases.empty()) {
        return;
    }
    std::vector<uint8_t> kept;
    ReadFileBytes(KeptLearningPath(), kMaxKeptLearningBytes, kept);
    const std::vector<std::string> already = SplitKeptPhrases(kept);
    for (const std::string& phrase : m_unsavedPhrases) {
        if (kept.size() + phrase.size() + 1 > kMaxKeptLearningBytes) {
            break;
        }
        if (std::find(already.begin(), already.end(), phrase) != already.end()) {
            continue;  // merged from the side file at the start of this run
        }
        kept.insert(kept.end(), phrase.begin(), phrase.end());
        kept.push_back(0);
    }
    if (WriteFileBytes(KeptLearningPath(), kept)) {
        m_host.Trace("The dictionary could not be saved: the learned phrases are kept aside");
        TellUser({NoticeLine(kNotSavedNowText), NoticeLine(kSaveLaterReasonText),
                  NoticeLine(kKeptAsideText), AString(KeptLearningPath().c_str())});
    } else {
        m_host.Trace("The dictionary could not be saved and the learned phrases are lost");
        TellUser({NoticeLine(kNotSavedNowText), NoticeLine(kSaveLaterReasonText),
                  NoticeLine(kPhrasesLostText, static_cast<int>(m_unsavedPhrases.size()))});
    }
}

void CChnChars::MergeKeptLearning() {
    std::vector<uint8_t> kept;
    if (!ReadFileBytes(KeptLearningPath(), kMaxKeptLearningBytes, kept) || m_phraseData.IsEmpty()) {
        return;
    }
    for (const std::string& phrase : SplitKeptPhrases(kept)) {
        AddPhrase(phrase.c_str(), static_cast<int>(phrase.size()), -1);
    }
    m_newPhrases.RemoveAll();  // filed already
    if (!HoldsUnsavedPhrases() || SaveDictionaries(kSaveLockWaitMs) == 1) {
        RemoveFileStep(KeptLearningPath());
    }
}
