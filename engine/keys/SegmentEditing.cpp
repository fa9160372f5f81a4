// Segment editing: a long input converted in pieces. m_keys holds the window being
// converted and m_pendingKeys the keys waiting to its right; these steps open the window,
// cut it at the insert point and widen it again, never losing or reordering a key.
#include <algorithm>

#include "ChnChars.h"
#include "DictTop.h"
#include "SegmentKeys.h"
#include "VirtualKeys.h"

namespace {

// The values ReopenSegment stores in m_segmentMode: 1 when the window is cut from the keys
// themselves, 2 when it opens on the keys of the last choice.
constexpr int kOpenedAtCaret = 1;
constexpr int kOpenedByChoice = 2;
// The key StripTrailingWildcard removes when it stands just left of the caret.
constexpr char kWildcard = '?';

}  // namespace

void CChnChars::SnapshotKeyString() {
    m_keysSnapshot = m_keys;
    m_snapshotTime = m_host.NowSeconds();
}

// With keyCount > 0 the window is the first keyCount letters (apostrophes inside come along) and
// its segment keeps m_lastChoice; otherwise it is all the keys when wholeKeys is set, else the
// prefix FirstWindowLength matches.
int CChnChars::ReopenSegment(int keyCount, int noRebuild, int wholeKeys) {
    m_keys = CutAtToneAndSeparators(m_keys);
    TrimApostrophes(m_keys);
    m_segments.RemoveAll();
    SegmentItem first;
    int n = 0;
    if (keyCount > 0) {
        m_segmentMode = kOpenedByChoice;
        first.keys = CopyPrefixIgnoringQuotes(m_keys, keyCount);
        first.record = m_lastChoice;
        n = first.keys.GetByteLength();
    } else {
        m_segmentMode = kOpenedAtCaret;
        n = wholeKeys ? m_keys.GetByteLength() : FirstWindowLength();
    }
    // The last input is finished before the new segment exists: finishing removes the
    // segments of a learned phrase, and must not take this one with them.
    FinishInput();
    m_segments.Add(first);
    m_curSegment = 0;
    m_caretTurns = 0;
    m_caretDirection = 0;
    // The pending keys take the tail before m_keys is cut: with "zhongguoren" and n = 8, m_keys
    // becomes "zhongguo" and m_pendingKeys "ren".
    m_pendingKeys = m_keys.Mid(n);
    m_keys = m_keys.Left(n);
    if (!wholeKeys) {
        m_caret = static_cast<int16_t>(n);
    }
    // With wholeKeys the caret keeps its old place, so it is clamped here to stay within the
    // window.
    m_caret = static_cast<int16_t>(std::min<int>(m_caret, m_keys.GetByteLength()));
    m_page = 0;
    if (!noRebuild) {
        RebuildCandidates(0, 0);
    }
    return 1;
}

int CChnChars::FirstWindowLength() {
    const int length = m_keys.GetByteLength();
    int n = MatchLongestPrefix(m_keys, length - 1, 0, 1, nullptr);
    // A typo-only match that is not a pinyin syllable clears the flag, and the match is redone
    // within those n keys.
    if (n > 0 && m_isTypoOnly && !IsPinyinSyllable(m_keys, n)) {
        m_isTypoOnly = 0;
        n = MatchLongestPrefix(m_keys, n, 1, 0, nullptr);
    }
    return n;
}

int CChnChars::CommitLeftOfCaret() {
    const bool hasSegment = m_curSegment >= 0 && m_curSegment < m_segments.GetSize();
    // Needs a current segment and a caret strictly inside the keys, so there is always something
    // on each side.
    if (!hasSegment || m_caret < 0 || m_caret >= m_keys.GetByteLength()) {
        return 0;
    }
    // The keys from the caret on go in front of the old pending keys, keeping their order:
    // "womenhao" with caret 5 leaves "women" and puts "hao" first.
    AString waiting = CutAtToneAndSeparators(m_keys.Mid(m_caret));
    waiting += m_pendingKeys;
    m_pendingKeys = waiting;
    m_keys = m_keys.Left(m_caret);
    m_page = 0;
    FinishInput();
    RebuildCandidates(0, 0);
    return 1;
}

int CChnChars::HandleQuoteKey(int vk) {
    if (m_pendingKeys.IsEmpty()) {
        return 0;
    }
    int taken = 0;
    // Next and Down take keys up to the next word end (at least one), End takes all, Right takes
    // one; any other key changes nothing.
    switch (vk) {
        case Vk::Next:
        case Vk::Down: {
            int16_t wordEnd = 0;
            MoveCaretByWord(m_pendingKeys, m_pendingKeys.GetByteLength(), &wordEnd, 1, 0);
            taken = std::max<int>(wordEnd, 1);
            break;
        }
        case Vk::End:
            taken = m_pendingKeys.GetByteLength();
            break;
        case Vk::Right:
            taken = 1;
            break;
        default:
            return 0;
    }
    m_keys = CutAtToneAndSeparators(m_keys);
    m_keys += m_pendingKeys.Left(taken);
    m_pendingKeys = m_pendingKeys.Mid(taken);
    // The caret moves by the keys taken, clamped to the new length; End then puts it at the end.
    m_caret = static_cast<int16_t>(std::min(m_caret + taken, m_keys.GetByteLength()));
    if (vk == Vk::End) {
        m_caret = static_cast<int16_t>(m_keys.GetByteLength());
    }
    m_page = 0;
    FinishInput();
    RebuildCandidates(0, 0);
    return 1;
}

void CChnChars::StripTrailingWildcard(int clearLone) {
    const int length = m_keys.GetByteLength();
    m_caret = static_cast<int16_t>(std::min<int>(m_caret, length));
    // When the key before the caret is no wildcard, the snapshot and rebuild below still run.
    if (length == 0 || m_caret < 1) {
        return;
    }
    if (m_keys[m_caret - 1] == kWildcard) {
        m_keys.Delete(m_caret - 1, 1);
        m_caret -= 1;
        const bool onlyWildcards = m_keys == "?" || m_keys == "??";
        if (clearLone && length > 1 && onlyWildcards) {
            m_keys.Empty();
            m_caret = 0;
        }
    }
    SnapshotKeyString();
    m_page = 0;
    RebuildCandidates(0, 0);
}
