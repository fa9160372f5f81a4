// A choice becomes the text of its segment; the input either goes on with the keys still to
// convert or ends, and then the segments' texts are emitted as one text. Also the reset of
// the input, the commit of the segments as they stand and the repeat of the last choice.
#include <cstring>

#include "CandidateRebuild.h"
#include "ImeSettings.h"
#include "VirtualKeys.h"

namespace {

// "新词加入词库.": new phrase remembered.
constexpr const char* kRememberedTipChinese = "\xD0\xC2\xB4\xCA\xBC\xD3\xC8\xEB\xB4\xCA\xBF\xE2.";
constexpr const char* kRememberedTipEnglish = "New Ci remembered.";
// Seconds the remembered-phrase tip stays.
constexpr int kRememberedTipSeconds = 40;
// Of every four remembered tips, three carry the Alt+I hint and one the repeat hint.
constexpr int kRememberedTipTurns = 4;
constexpr int kAltIHintTurns = 3;
// A key string longer than this with at most one key pending may end the input early.
constexpr int kShortInputKeys = 4;
constexpr const char* kVowelKeys = "aoe";
// Phrases committed as typed are learned only when shorter than this (bytes).
constexpr int kMaxTypedPhraseBytes = 30;
// The marker key that makes the text service insert its last text again.
constexpr int kReinsertScan = 0xA9;

}  // namespace

void CChnChars::CommitChoice(const CandidateRecord* record,
                             int,
                             FocusWindow focus,
                             int finishNow,
                             const AString* extra,
                             int remember) {
    const bool hasExtra = extra != nullptr && !extra->IsEmpty();
    if (record != nullptr) {
        const bool hasSegment = m_curSegment >= 0 && m_curSegment < m_segments.GetSize();
        if (!hasSegment && !hasExtra) {
            return;
        }
        if (hasSegment) {
            SegmentItem& segment = m_segments[m_curSegment];
            BuildCandidateText(*record, segment.text);
            segment.record = *record;
            segment.keys = m_keys;
        }
    }
    if (!finishNow && GoesOnAfterChoice(record)) {
        ContinueWithPendingKeys();
        return;
    }
    AString out;
    AString prefix;
    // Finishing without a choice, the keys given as they stand go in even when no segment
    // has a text yet.
    if (!JoinSegmentTexts(finishNow ? m_curSegment : m_segments.GetSize(), remember != 0, out,
                          prefix) &&
        !(record == nullptr && hasExtra)) {
        return;
    }
    if (hasExtra) {
        out += *extra;
    }
    EmitText(focus, out, out.GetByteLength(), m_settings[ImeIndex::FanTi], 0, 0);
    ResetInput(finishNow, 0, 1);
    m_learnedPhrase = prefix;
    if (remember) {
        ShowRememberedTip();
    }
}

bool CChnChars::GoesOnAfterChoice(const CandidateRecord* record) {
    const int segmentCount = m_segments.GetSize();
    if (record == nullptr || segmentCount == 0) {
        return true;
    }
    bool goesOn = !m_pendingKeys.IsEmpty();
    AString all;
    GetConvertedText(all);
    const int length = all.GetByteLength();
    const int pending = m_pendingKeys.GetByteLength();
    if (!IsShuangPinOn() && length > kShortInputKeys && pending < 2) {
        const int keyLength = static_cast<int>(std::strlen(record->pinyinKey));
        if (pending == 1 && std::strchr(kVowelKeys, m_pendingKeys[0]) == nullptr) {
            goesOn = false;  // a lone consonant after a long input is a slip: dropped
        } else if (keyLength > 0 && record->pinyinKey[keyLength - 1] == all[length - 1] &&
                   all[length - 1] != all[length - 2]) {
            goesOn = false;
        }
    }
    for (int i = 0; i < segmentCount && !goesOn; ++i) {
        goesOn = m_segments[i].text.IsEmpty();
    }
    return goesOn;
}

void CChnChars::ContinueWithPendingKeys() {
    SegmentItem next;
    next.keys = m_pendingKeys;
    m_segments.Add(next);
    m_curSegment += 1;
    m_keys = m_pendingKeys;
    m_pendingKeys.Empty();
    m_caret = static_cast<int16_t>(m_keys.GetByteLength());
    m_page = 0;
    RebuildCandidates(0, 1);
}

bool CChnChars::JoinSegmentTexts(int count, bool remember, AString& out, AString& prefix) {
    out.Empty();
    prefix.Empty();
    AString last;
    int joined = 0;
    for (int i = 0; i < count && i < m_segments.GetSize(); ++i) {
        const AString& text = m_segments[i].text;
        if (text.IsEmpty()) {
            break;
        }
        prefix += last;
        last = text;
        out += text;
        ++joined;
    }
    if (joined == 0) {
        prefix.Empty();
        return false;
    }
    if (!remember) {
        prefix.Empty();
    } else if (m_keysCutAtLimit) {
        m_phraseTail.Empty();  // the segment of the cut keys is not learned
    } else {
        m_phraseTail = last;
    }
    return true;
}

void CChnChars::ShowRememberedTip() {
    m_tip = m_settings[ImeIndex::ChnUI] ? kRememberedTipChinese : kRememberedTipEnglish;
    m_tip += ' ';
    m_tip += m_rememberedTipCount % kRememberedTipTurns < kAltIHintTurns ? m_host.GetAltIHint()
                                                                         : m_host.GetRepeatHint();
    m_tipLifetime = kRememberedTipSeconds;
    m_tipTime = m_host.NowSeconds();
    ++m_rememberedTipCount;
    m_host.ShowStatusText(m_tip);
}

void CChnChars::GetConvertedText(AString& out) const {
    out.Empty();
    for (int i = 0; i < m_segments.GetSize(); ++i) {
        out += i == m_curSegment ? m_keys : m_segments[i].keys;
    }
    out += m_pendingKeys;
}

int CChnChars::GetPendingKeys(AString& out) const {
    out.Empty();
    if (m_segmentMode) {
        out = m_pendingKeys;
    }
    return out.IsEmpty() ? 0 : 1;
}

int CChnChars::GetConvertedPrefix(AString& out) const {
    out.Empty();
    if (m_segmentMode) {
        for (int i = 0; i < m_curSegment && i < m_segments.GetSize(); ++i) {
            out += m_segments[i].text;
        }
    }
    return out.IsEmpty() ? 0 : 1;
}

void CChnChars::ClearInputState() {
    m_keys.Empty();
    m_keysCutAtLimit = false;
    m_keysSnapshot = m_keys;
    m_snapshotTime = m_host.NowSeconds();
    m_caret = 0;
    m_separatorCount = 0;
    // Keys not yet converted belong to the input being cleared; kept, they would join the
    // next input's keys.
    m_pendingKeys.Empty();
    CandidatePaneTexts& panes = m_host.PaneTexts();
    panes.multiRow = 0;
    panes.rowCount = 0;
    panes.rowOffset = 0;
    m_host.WriteImeInputMode(m_settings[ImeIndex::WesternMode] ? 0 : 1);
    m_lastKey = 0;
    m_prevKey = 0;
    m_segmentMode = 0;
    m_curSegment = 0;
    m_enterAsIs = 0;
    m_page = 0;
    m_host.LayoutInputPane(0);
    m_host.LayoutCandidatePanes("", 0, kCandidateLineColour, 1, 0);
}

void CChnChars::ResetInput(int finishSegments, int keepStatus, int keepForecast) {
    const bool finishes = finishSegments && !m_pickBusy;
    // The panes are cleared without the segments, but their choices are still to be
    // promoted when the input is finished.
    SegmentArray finished;
    if (finishes) {
        finished = m_segments;
        m_segments.RemoveAll();
    }
    ClearInputState();
    if (finishes) {
        m_segments = finished;
        FinishInput();
        m_segments.RemoveAll();
    }
    if (!keepForecast) {
        ClearForecast(0);
    }
    if (!keepStatus) {
        m_host.ShowStatusText("");
    }
}

void CChnChars::CommitAsTyped() {
    AString joined;
    AString learned;  // without the segment of keys cut at the limit
    for (int i = 0; i < m_segments.GetSize(); ++i) {
        if (!m_keysCutAtLimit || i + 1 < m_segments.GetSize()) {
            learned += m_segments[i].text;
        }
        joined += m_segments[i].text;
    }
    if (!joined.IsEmpty()) {
        EmitText(0, joined, joined.GetByteLength(), m_settings[ImeIndex::FanTi], 0, 0);
    }
    ClearInputState();
    m_host.ShowStatusText("");
    // The joined text is the phrase to learn; a tail kept from an earlier input must not
    // be appended to it when the input is finished.
    m_phraseTail.Empty();
    m_learnedPhrase = learned;
    if (!learned.IsEmpty() && learned.GetByteLength() < kMaxTypedPhraseBytes) {
        AddPhrase(learned, learned.GetByteLength(), kNewPhraseOffset);
    }
}

void CChnChars::CommitRecord(FocusWindow focus, const CandidateRecord& record) {
    AString text;
    BuildCandidateText(record, text);
    EmitText(focus, text, text.GetByteLength(), m_settings[ImeIndex::FanTi], 0, 0);
}

void CChnChars::RepeatLastChoice(FocusWindow focus) {
    if (m_lastChoice.kind != CAND_NONE) {
        if (!m_segmentMode) {
            CommitRecord(focus, m_lastChoice);
            m_host.SendKeyInput(Vk::Accept, kReinsertScan, kKeyInputExtended);
        } else {
            RepeatInSegment(focus);
        }
    }
    FinishInput();
}

void CChnChars::RepeatInSegment(FocusWindow focus) {
    const int keyLength = static_cast<int>(std::strlen(m_lastChoice.pinyinKey));
    const bool validSegment = m_curSegment >= 0 && m_curSegment < m_segments.GetSize();
    if (!validSegment || m_keys.GetByteLength() <= keyLength) {
        return;
    }
    AString rest = m_keys.Mid(keyLength);
    rest += m_pendingKeys;
    m_pendingKeys = rest;
    m_keys = m_lastChoice.pinyinKey;
    const bool ctrl = m_host.IsKeyHeld(Vk::Control) || m_prevKey == Vk::Control;
    const CandidateRecord choice = m_lastChoice;
    CommitChoice(&choice, 0, focus, 0, nullptr, ctrl ? 0 : 1);
}
