// The insert point: moved by one key, by one pinyin word (or a split inside a long one),
// or to either end, and in segment mode the tips and the window cut that follow a move.
#include <algorithm>

#include "ChnChars.h"
#include "ImeSettings.h"
#include "KeyChars.h"
#include "OemKeys.h"
#include "VirtualKeys.h"

namespace {

// Index of the backslash in the OEM key table; the backslash moves like Ctrl+Left, one word back.
constexpr int kBackslashKeyIndex = 10;
// What a backward key that could not move answers, so the caller reopens segments.
constexpr int kStayedBack = -1;
// What Home answers when the caret was already at 0, so the caller can tell it apart from other
// backward keys.
constexpr int kStayedHome = -100;
// A second word step back is taken while the direction changed fewer times than this.
constexpr int kTurnsForDoubleStep = 2;

// "要改变已输入的字词，敲左箭头或上箭头等左移动键."
constexpr const char* kChangeChoiceTipChinese =
    "\xD2\xAA\xB8\xC4\xB1\xE4\xD2\xD1\xCA\xE4\xC8\xEB\xB5\xC4\xD7\xD6\xB4\xCA\xA3\xAC\xC7\xC3\xD7"
    "\xF3\xBC\xFD\xCD\xB7\xBB\xF2\xC9\xCF\xBC\xFD\xCD\xB7\xB5\xC8\xD7\xF3\xD2\xC6\xB6\xAF\xBC\xFC.";
constexpr const char* kChangeChoiceTip =
    "Use Left/Up Arrows or other left navigation keys to change selected choice.";
// "如想缩小配字窗口, 请用<上页PgUp>或 \ 键. 也可按插入键Insert将分割线放到插入点(小红三角)处. "
constexpr const char* kShrinkWindowTipChinese =
    "\xC8\xE7\xCF\xEB\xCB\xF5\xD0\xA1\xC5\xE4\xD7\xD6\xB4\xB0\xBF\xDA, \xC7\xEB\xD3\xC3<\xC9\xCF"
    "\xD2\xB3PgUp>\xBB\xF2 \\ \xBC\xFC. \xD2\xB2\xBF\xC9\xB0\xB4\xB2\xE5\xC8\xEB\xBC\xFCInsert"
    "\xBD\xAB\xB7\xD6\xB8\xEE\xCF\xDF\xB7\xC5\xB5\xBD\xB2\xE5\xC8\xEB\xB5\xE3(\xD0\xA1\xBA\xEC"
    "\xC8\xFD\xBD\xC7)\xB4\xA6. ";
constexpr const char* kShrinkWindowTip =
    "Use PgUp or \\ key to shrink match-window. Use Insert key to position match-window edge "
    "to where the insert point is";

bool IsBackwardKey(int vk) {
    return vk == Vk::Prior || vk == Vk::Home || vk == Vk::Left ||
           vk == Vk::Up;
}

}  // namespace

// Returns 1 when the caret moved and 0 otherwise. A length of zero or less means the keys are
// measured up to their own end.
int CChnChars::MoveCaretByWord(const char* keys,
                               int length,
                               int16_t* caret,
                               int forward,
                               int split) {
    length = length <= 0 ? BoundedKeyLength(keys, -1) : BoundedKeyLength(keys, length);
    if (length == 0) {
        return 0;
    }
    const int at = *caret;
    if (forward ? at >= length : at <= 0) {
        return 0;
    }
    // One key from the end being moved toward, the caret jumps straight to that end without
    // matching words.
    if (forward ? at == length - 1 : at == 1) {
        *caret = static_cast<int16_t>(forward ? length : 0);
        return 1;
    }
    int start = 0;
    int word = 1;
    while (start < length) {
        // Each word is at least one key, so start always advances and the loop ends. If the
        // matcher splits "nihao" as "ni" and "hao", a forward move from caret 1 lands on 2. A
        // backward move from caret 5 stops at the word starting at 2.
        word = std::max<int>(MatchLongestPrefix(keys + start, length - start, 0, 1, nullptr), 1);
        const int end = start + word;
        if (forward && end > at) {
            *caret = static_cast<int16_t>(std::min(end, length));
            return 1;
        }
        if (!forward && end >= at) {
            break;
        }
        start = end;
    }
    if (forward) {
        return 0;
    }
    // Backward only: a word longer than one key may hold an inner boundary nearer the caret.
    if (split && word > 1) {
        start = SplitWordBeforeCaret(keys, length, start, word, at);
    }
    *caret = static_cast<int16_t>(start);
    return 1;
}

int CChnChars::SplitWordBeforeCaret(const char* keys, int length, int start, int word, int at) {
    // In segment mode the pending keys are appended so that the tail after a split can match
    // across into them.
    AString text(length - start, keys + start);
    if (m_segmentMode && m_segments.GetSize() > 0) {
        text += m_pendingKeys;
    }
    int i = word;
    while (true) {
        // The head is kept to one key short of both the caret and the current limit i, so any
        // split lies strictly before the caret.
        const int d = std::max(std::min(at - start, i) - 1, 0);
        int headFound = 0;
        const AString head = text.Left(d);
        const int e = MatchLongestPrefix(head, head.GetByteLength(), 0, 1, &headFound);
        if (!(e > 0 && headFound && e < i)) {
            return start;
        }
        int tailFound = 0;
        const AString tail = text.Mid(e);
        const int g = MatchLongestPrefix(tail, tail.GetByteLength(), 0, 1, &tailFound);
        if (!(g > 0 && tailFound)) {
            // The tail did not match: the search is retried with a head no longer than the piece
            // just found.
            i = e;
        } else if (!m_segmentMode) {
            if (start + e < at) {
                return start + e;
            }
            i -= 1;
        } else {
            // A split between i or u and a is doubtful (xi'an, hu'a): only a known phrase
            // key before it is taken.
            const bool doubtful =
                start > 0 && e > 1 && text[e] == 'a' && (text[e - 1] == 'i' || text[e - 1] == 'u');
            return !doubtful || IsPhraseKey(keys, start + e) ? start + e : start;
        }
        // Every path that keeps looping makes i smaller, so this check ends the search.
        if (i <= 1) {
            return start;
        }
    }
}

int CChnChars::ShowCaretHint(int vk) {
    const int length = m_keys.GetByteLength();
    // Deletions can leave the caret past the keys, so it is first clamped to their length.
    m_caret = static_cast<int16_t>(std::min<int>(m_caret, length));
    bool likeCtrl = m_host.IsKeyHeld(Vk::Control);
    if (vk == OemKeyVk(kBackslashKeyIndex)) {
        vk = Vk::Left;
        likeCtrl = true;
    }
    // Ctrl+Left and Ctrl+Right step by word through the Up and Down cases.
    if (likeCtrl && (vk == Vk::Left || vk == Vk::Right)) {
        vk = vk == Vk::Left ? Vk::Up : Vk::Down;
    }
    const int direction = IsBackwardKey(vk) ? -1 : 1;
    // Direction changes are counted before Delete is handled, so Delete also counts as a forward
    // turn.
    if (direction != m_caretDirection) {
        ++m_caretTurns;
        m_caretDirection = direction;
    }
    if (vk == Vk::Delete) {
        return DeleteKeyAtCaret();
    }
    // PgUp counts as backward in the turn count above and then moves like Ctrl+Up.
    if (vk == Vk::Prior) {
        likeCtrl = true;
        vk = Vk::Up;
    }
    const int before = m_caret;
    MoveCaretForKey(vk, length);
    const bool moved = m_caret != before;
    if (direction < 0 && !moved) {
        return vk == Vk::Home ? kStayedHome : kStayedBack;
    }
    if (m_segmentMode && (vk == Vk::Left || vk == Vk::Up)) {
        ShowSegmentMoveTip();
    }
    // In segment mode, a word step back that moved commits the text left of the caret.
    if (likeCtrl && direction < 0 && m_segmentMode && moved) {
        CommitLeftOfCaret();
    }
    return moved ? 1 : 0;
}

void CChnChars::MoveCaretForKey(int vk, int length) {
    switch (vk) {
        case Vk::Up:
            StepBackByWord(length);
            break;
        case Vk::Next:
        case Vk::Down:
            MoveCaretByWord(m_keys, length, &m_caret, 1, 0);
            break;
        case Vk::End:
            m_caret = static_cast<int16_t>(length);
            break;
        case Vk::Home:
            m_caret = 0;
            break;
        case Vk::Left:
            m_caret = static_cast<int16_t>(std::max(m_caret - 1, 0));
            break;
        case Vk::Right:
            m_caret = static_cast<int16_t>(std::min(m_caret + 1, length));
            break;
        default:
            break;
    }
}

void CChnChars::StepBackByWord(int length) {
    const int16_t before = m_caret;
    MoveCaretByWord(m_keys, length, &m_caret, 0, 1);
    // The second step is taken only in segment mode, when the first step went back exactly one key
    // and the direction has turned fewer than two times.
    if (!m_segmentMode || before - m_caret != 1 || m_caretTurns >= kTurnsForDoubleStep) {
        return;
    }
    const int16_t firstStep = m_caret;
    MoveCaretByWord(m_keys, length, &m_caret, 0, 1);
    // A second step that would reach the start is undone, so the caret stays at the first step.
    if (m_caret <= 0) {
        m_caret = firstStep;
    }
}

// Deletes the key after the caret and leaves the caret where it is. The page goes back to 0
// because the candidates are rebuilt.
int CChnChars::DeleteKeyAtCaret() {
    if (m_caret >= m_keys.GetByteLength()) {
        return 0;
    }
    m_keys.Delete(m_caret, 1);
    SnapshotKeyString();
    m_page = 0;
    RebuildCandidates(0, 0);
    return 1;
}

void CChnChars::ShowSegmentMoveTip() {
    const bool chinese = m_settings[ImeIndex::ChnUI] != 0;
    // At the start with an earlier segment, the tip explains how to change that segment's choice.
    // Otherwise it explains how to shrink the match window.
    if (m_caret == 0 && m_curSegment > 0) {
        m_tip = chinese ? kChangeChoiceTipChinese : kChangeChoiceTip;
    } else {
        m_tip = chinese ? kShrinkWindowTipChinese : kShrinkWindowTip;
    }
    m_host.ShowStatusText(m_tip);
}
