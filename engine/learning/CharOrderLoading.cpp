// Loading the character order list the setting picks and the syllable key table, and
// writing the learned order back to "flatAuto.dic".
#include "CharDataChecks.h"
#include "CharOrderList.h"
#include "ChnChars.h"
#include "DataNotices.h"
#include "ImeSettings.h"
#include "PyKeyTable.h"

bool CChnChars::LoadCharOrderDict() {
    // A learned order whose save was refused is about to give way to the list the setting
    // now names: its choices are kept aside as at the end of a run, not dropped with it.
    if (HoldsUnsavedCharOrder()) {
        KeepUnsavedCharOrder();
    }
    const CharOrderPaths paths{m_fixedOrderPath.GetString(), m_adjustedOrderPath.GetString(),
                               m_autoOrderPath.GetString()};
    const int choice = m_settings[ImeIndex::candidateOrderChoice];
    DataFileBuffer list;
    uint16_t width = static_cast<uint16_t>(m_charRecordWidth);
    bool needsSave = false;
    std::string error;
    std::string refused;
    bool loaded = LoadCharOrderList(paths, choice, list, width, needsSave, error, &refused);
    if (!loaded && refused != paths.fixedOrder) {
        m_host.Trace(error.c_str());
        // Set aside, the user's order is made afresh from the fixed one.
        if (SetAsideRefusedUserFile(refused, kOrderSetAsideText, kOrderNotSetAsideText)) {
            loaded = LoadCharOrderList(paths, choice, list, width, needsSave, error, &refused);
        }
    }
    if (!loaded) {
        if (refused == paths.fixedOrder) {
            return NoteLoad(false, kFixedOrderFileName, error, DataFileNeed::Required);
        }
        // The user's own order is damaged: it stays on disk as it is, nothing is learned
        // into it, and the fixed order keeps the conversion going.
        NoteLoad(false, FileNameOfPath(refused).c_str(),
                 error + " (refused: the fixed order is used and nothing is learned)",
                 DataFileNeed::Optional);
        needsSave = false;
        if (!LoadCharOrderList(paths, kFixedOrder, list, width, needsSave, error)) {
            return NoteLoad(false, kFixedOrderFileName, error, DataFileNeed::Required);
        }
    } else {
        LoadReport().Forget(kAdjustedOrderFileName);
        LoadReport().Forget(kAutoOrderFileName);
    }
    DataFileBuffer keys;
    auto buckets = std::make_unique<BucketTable>();
    const bool keysLoaded = NoteLoad(LoadPyKeyTable(m_pyKeysPath.GetString(), keys, *buckets, error),
                                     kPyKeysFileName, error, DataFileNeed::Required);
    const size_t records = CharListRecordCount(list.Data(), list.Size(), width);
    if (keysLoaded && !CheckGroupsInList(PyKeyBlocks(keys.Data(), keys.Size()), records, error)) {
        // The key table and the list were made together; which of them is cut or changed
        // cannot be told, so the list, which a half copy leaves short, is named.
        return NoteLoad(false, kFixedOrderFileName,
                        std::string(m_fixedOrderPath.GetString()) + ": does not match " +
                            kPyKeysFileName + ": " + error,
                        DataFileNeed::Required);
    }
    LoadReport().Forget(kFixedOrderFileName);
    m_charList = std::move(list);
    m_charRecordWidth = width;
    m_charOrderDirty = 0;
    m_keptCharOrderInList = false;
    // The learned list as loaded is what a later merge grows from; a list just made from the
    // fixed one is not yet in the folder.
    m_charOrderOnDisk.clear();
    m_charRaisesSinceSaved.clear();
    if (width == kAutoRecordWidth && !needsSave) {
        m_charOrderOnDisk.assign(m_charList.Data(), m_charList.Data() + m_charList.Size());
    }
    m_charListSize = static_cast<int>(m_charList.Size());
    if (needsSave) {
        m_charOrderDirty = 1;
        SaveAutoAdjust();
    }
    if (!keysLoaded) {
        return false;
    }
    m_pyKeys = std::move(keys);
    m_pyKeyBuckets = std::move(buckets);
    return true;
}

int CChnChars::SaveAutoAdjust() {
    if (m_charOrderDirty == 0 || m_settings[ImeIndex::candidateOrderChoice] != kAutoOrder) {
        return 0;
    }
    // Held from before the folder's list is read for what another process saved until ours
    // is written, as for the phrase dictionary.
    if (!OpenSaveLock()) {
        NoteCharOrderSaveRefused();
        return 0;
    }
    SaveLockScope lock(*m_saveLock, kSaveLockWaitMs);
    if (!lock.IsHeld()) {
        m_host.Trace("The dictionary save lock is busy: the character order is saved later");
        NoteCharOrderSaveRefused();
        return 0;
    }
    MergeCharOrderSavedElsewhere();
    std::string error;
    if (!SaveAutoOrderList(m_autoOrderPath.GetString(), m_charList,
                           static_cast<uint16_t>(m_charRecordWidth), error)) {
        m_host.Trace(error.c_str());
        NoteCharOrderSaveRefused();
        return 0;  // the flag stays: the next save tries again
    }
    m_charOrderOnDisk.assign(m_charList.Data(), m_charList.Data() + m_charList.Size());
    m_charRaisesSinceSaved.clear();
    m_charOrderDirty = 0;
    ForgetKeptCharOrder();
    return 1;
}

int CChnChars::SaveAutoAdjustBeforeChange() {
    m_charOrderChanging = true;
    const int saved = SaveAutoAdjust();
    m_charOrderChanging = false;
    return saved;
}

// At the end of a run and when the order changes the choices are kept aside, and
// KeepUnsavedCharOrder tells where.
void CChnChars::NoteCharOrderSaveRefused() {
    if (!m_isClosing && !m_charOrderChanging) {
        NoteLearnedFileSaveRefused(kOrderNotSavedText, m_toldOrderSaveRefused);
    }
}
