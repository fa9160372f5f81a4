// The learned character order that the end of a run could not save is kept as the choices
// made since its last save ("flatAuto.keep", KeptCharChoices.h), and the next start makes
// them again on the order in the folder, as the learned phrases are kept and merged
// (SaveRecovery.cpp).
#include <map>

#include "AtomicSave.h"
#include "CharOrderList.h"
#include "CharOrderMerge.h"
#include "ChnChars.h"
#include "DataNotices.h"
#include "FileBytes.h"
#include "ImeSettings.h"
#include "KeptCharChoices.h"
#include "PyKeyTable.h"

namespace {

// The syllable key of each group, by the group's first character number.
std::map<uint32_t, std::string> GroupKeys(const KeyBlockSpan& keys) {
    std::map<uint32_t, std::string> names;
    KeyBlock block;
    for (size_t at = 0; ReadKeyBlock(keys, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        const CharGroup group = DecodeCharGroup(keys.data + block.entriesOffset);
        names.emplace(group.first, std::string(block.key));
    }
    return names;
}

}  // namespace

std::string CChnChars::KeptCharOrderPath() {
    return std::string(m_host.UserFolder().GetString()) + kKeptCharOrderFileName;
}

std::vector<KeptCharChoice> CChnChars::UnsavedCharChoices() {
    std::vector<KeptCharChoice> choices;
    if (m_pyKeys.IsEmpty()) {
        return choices;
    }
    const std::map<uint32_t, std::string> keys =
        GroupKeys(PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size()));
    for (const auto& [first, raised] : m_charRaisesSinceSaved) {
        const auto key = keys.find(first);
        if (key == keys.end()) {
            continue;
        }
        for (const GbkCode ch : raised.chars) {
            choices.push_back({key->second, ch});
        }
    }
    return choices;
}

void CChnChars::KeepUnsavedCharOrder() {
    if (m_charRecordWidth != kAutoRecordWidth) {
        return;  // nothing is learned into the other orders
    }
    std::vector<KeptCharChoice> choices;
    if (!m_keptCharOrderInList) {
        // Kept by an earlier run and not yet made again here: those choices come first.
        std::vector<uint8_t> earlier;
        if (ReadFileBytes(KeptCharOrderPath(), kMaxKeptCharOrderBytes, earlier)) {
            choices = DecodeKeptCharChoices(earlier);
        }
    }
    const std::vector<KeptCharChoice> ours = UnsavedCharChoices();
    if (ours.empty()) {
        return;  // a list made afresh from the fixed one: made again at the next start
    }
    choices.insert(choices.end(), ours.begin(), ours.end());
    if (!WriteFileBytes(KeptCharOrderPath(), EncodeKeptCharChoices(choices))) {
        m_host.Trace("The character order could not be saved nor kept aside");
        TellUser({NoticeLine(kOrderNotSavedText), NoticeLine(kSaveLaterReasonText),
                  NoticeLine(kLostAtExitText)});
        return;
    }
    // The list in memory holds them: a save of it in this process makes the file redundant.
    m_keptCharOrderInList = true;
    m_host.Trace("The character order could not be saved: the choices are kept aside");
    TellUser({NoticeLine(kOrderNotSavedText), NoticeLine(kSaveLaterReasonText),
              NoticeLine(kOrderKeptAsideText), AString(KeptCharOrderPath().c_str())});
}

void CChnChars::MergeKeptCharOrder() {
    if (m_keptCharOrderInList || m_settings[ImeIndex::candidateOrderChoice] != kAutoOrder ||
        m_charRecordWidth != kAutoRecordWidth || m_pyKeys.IsEmpty()) {
        return;  // made already, or no learned order loaded to make them on: kept
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(KeptCharOrderPath(), kMaxKeptCharOrderBytes, bytes)) {
        return;
    }
    const KeyBlockSpan keys = PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size());
    const uint16_t width = static_cast<uint16_t>(m_charRecordWidth);
    for (const KeptCharChoice& choice : DecodeKeptCharChoices(bytes)) {
        CharGroup group;
        if (FindSyllableGroup(keys, m_pyKeyBuckets.get(), choice.key, group) &&
            PromoteCharInList(m_charList, width, group, choice.ch)) {
            NoteCharRaise(m_charRaisesSinceSaved, group, choice.ch);
            m_charOrderDirty = 1;
        }
    }
    m_keptCharOrderInList = true;
    if (!HoldsUnsavedCharOrder()) {
        ForgetKeptCharOrder();
        return;
    }
    SaveAutoAdjust();  // removes the file once the order is saved
}

void CChnChars::ForgetKeptCharOrder() {
    if (m_keptCharOrderInList) {
        RemoveFileStep(KeptCharOrderPath());
        m_keptCharOrderInList = false;
    }
}
