// Alt+'-' and Alt+I after a choice: the text that the choice put into the application is
// replaced by another item of the same selection. Outside segment editing the old text is
// deleted with injected Backspaces and the new one emitted; inside it the segment before the
// current one takes the new item, and the typed keys move between it and the pending keys
// when the items cover different numbers of keys.
#include "ChnChars.h"
#include "ImeSettings.h"
#include "ItemChange.h"
#include "KeyMessage.h"
#include "ServerProtocol.h"
#include "VirtualKeys.h"

#include <algorithm>
#include <cstring>

namespace {

// The scan code the engine gives the keys it injects, as it does its other marker keys.
constexpr int kInjectedBackScan = static_cast<int>(SCAN_REINSERT);

// The typed keys a record covers.
int KeyLengthOf(const CandidateRecord& record) {
    if (record.priority == 0) {
        return static_cast<int>(strnlen(record.pinyinKey, sizeof(record.pinyinKey)));
    }
    return record.matchedKeys;
}

}  // namespace

int CChnChars::ChangeItemByKey(bool reverse) {
    const int oldIndex = m_selIndex;
    AString text;
    const int replaced = ChangeSelectedItem(text, reverse ? 1 : 0);
    if (replaced == 0) {
        return kKeyUsed;
    }
    if (m_segmentMode == 0) {
        m_pickBusy = 1;
        for (int i = 0; i < replaced; ++i) {
            m_host.SendKeyInput(Vk::Back, kInjectedBackScan, 0);
        }
        EmitText(m_clientFocus, text, text.GetByteLength(), m_settings[ImeIndex::FanTi], 1, 0);
        // The change comes from a chord or a posted command, after which the text service
        // reads nothing back: the marker key behind the Backspaces makes it fetch the text.
        m_host.SendKeyInput(static_cast<int>(kMarkerVirtualKey), static_cast<int>(SCAN_FETCH_RESULT),
                            kKeyInputExtended);
        m_pickBusy = 0;
        return kKeyUsed;
    }
    // A choice in segment editing always moves on to the next segment first, so the segment
    // to change is the one before the current; with none before it there is nothing to write.
    if (m_curSegment < 1 || m_curSegment > m_segments.GetSize()) {
        return kKeyUsed;
    }
    ChangeSegmentItem(text, oldIndex);
    m_host.LayoutInputPane(0);
    return kKeyUsed;
}

void CChnChars::ChangeSegmentItem(const AString& text, int oldIndex) {
    SegmentItem& segment = m_segments[m_curSegment - 1];
    segment.text = text;
    const int count = m_selList.GetSize();
    if (m_selState >= kSelectionCharStart || oldIndex < 0 || oldIndex >= count ||
        m_selIndex < 0 || m_selIndex >= count) {
        return;
    }
    const int moved = KeyLengthOf(m_selList[m_selIndex]) - KeyLengthOf(m_selList[oldIndex]);
    segment.record = m_selList[m_selIndex];
    // Never move more keys than the side giving them holds.
    if (moved > 0) {
        const int taken = std::min(moved, m_keys.GetByteLength());
        segment.keys += m_keys.Left(taken);
        m_keys = m_keys.Mid(taken);
    } else if (moved < 0) {
        const int given = std::min(-moved, segment.keys.GetByteLength());
        const int kept = segment.keys.GetByteLength() - given;
        AString keys = segment.keys.Mid(kept);
        keys += m_keys;
        m_keys = keys;
        segment.keys = segment.keys.Left(kept);
    }
    m_caret = static_cast<int16_t>(m_keys.GetByteLength());
    RebuildCandidates(0, 1);
}
