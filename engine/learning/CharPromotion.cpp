// The automatic character order learns from choices: a chosen single character moves up in
// the group of the syllable it was found under.
#include <cstring>
#include <string_view>

#include "CharOrderList.h"
#include "CharOrderMerge.h"
#include "ChnChars.h"
#include "PyKeyTable.h"

int CChnChars::PromoteChar(const CandidateRecord& record) {
    if (m_pyKeys.IsEmpty() || record.kind != CAND_CHAR) {
        return 0;
    }
    const std::string_view key(record.pinyinKey, strnlen(record.pinyinKey, sizeof record.pinyinKey));
    const KeyBlockSpan span = PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size());
    CharGroup group;
    if (key.empty() || span.data == nullptr ||
        !FindSyllableGroup(span, m_pyKeyBuckets.get(), key, group)) {
        return 0;
    }
    const GbkCode ch = MakeGbkCode(record.payload[0], record.payload[1]);
    if (!PromoteCharInList(m_charList, static_cast<uint16_t>(m_charRecordWidth), group, ch)) {
        return 0;
    }
    m_charOrderDirty = 1;
    NoteCharRaise(m_charRaisesSinceSaved, group, ch);
    return 1;
}
