// A character typed into the keys: a tone digit goes right after the pinyin, stroke keys
// gather at the end (three at most), and anything else goes in at the insert point, never
// behind the tone and stroke keys.
#include <algorithm>

#include "ImeSettings.h"
#include "KeyChars.h"
#include "KeyPress.h"
#include "SegmentKeys.h"
#include "SeparatorKeys.h"
#include "ToneSuffix.h"

namespace {

// Stroke keys that may follow the pinyin; a further one replaces the last.
constexpr int kMaxStrokeKeys = 3;

}  // namespace

void CChnChars::InsertTypedChar(const KeyPress& key, char c) {
    m_keysCutAtLimit = false;  // the keys end where the person typed them again
    m_caret = static_cast<int16_t>(std::clamp<int>(m_caret, 0, m_keys.GetByteLength()));
    if (IsKeyInSet(c, kToneDigits)) {
        InsertToneDigit(c);
    } else if (IsKeyInSet(c, g_separatorKeys)) {
        InsertStrokeKey(key, c);
    } else {
        InsertPlainKey(IsOemKey(key.vk, OemKeyIndex::Quote) ? '\'' : c);
    }
    if (IsShuangPinOn() && key.alt && m_keys == "v") {
        m_keys = "V";  // the ShuangPin v-mode letter
    }
    SnapshotKeyString();
    m_page = 0;
}

// A tone digit marks the syllable before it: it stands after the letters and before any
// stroke keys, and a second tone replaces the first. Alone it marks nothing.
void CChnChars::InsertToneDigit(char c) {
    if (m_keys.IsEmpty()) {
        return;
    }
    int at = m_keys.GetByteLength() - 1;
    while (at > 0 && IsKeyInSet(m_keys[at], g_separatorKeys)) {
        --at;
    }
    if (IsKeyInSet(m_keys[at], kToneDigits)) {
        m_keys.SetAt(at, c);
        m_caret = static_cast<int16_t>(at + 1);
    } else {
        m_keys.Insert(at + 1, c);
        m_caret = static_cast<int16_t>(at + 2);
    }
}

void CChnChars::InsertStrokeKey(const KeyPress& key, char c) {
    OemKeyMatchRecord match;
    if (FindOemKey(key.vk, match)) {
        c = StrokeKeyChar(match.index, IsShuangPinOn(), m_settings[ImeIndex::ShuangPinScheme]);
    }
    if (m_keys.IsEmpty()) {
        return;  // stroke keys filter the characters of a syllable: alone they filter nothing
    }
    const int length = m_keys.GetByteLength();
    const int strokes = SplitToneSuffix(m_keys, length, g_separatorKeys, nullptr, nullptr);
    m_caret = static_cast<int16_t>(std::max(m_caret, static_cast<int16_t>(length - strokes)));
    if (strokes >= kMaxStrokeKeys && m_caret == length) {
        m_keys.SetAt(length - 1, c);
        return;
    }
    m_keys.Insert(m_caret, c);
    m_caret += 1;
    if (strokes >= kMaxStrokeKeys) {
        m_keys.Delete(m_keys.GetByteLength() - 1, 1);
        m_caret = static_cast<int16_t>(std::min<int>(m_caret, m_keys.GetByteLength()));
    }
}

void CChnChars::InsertPlainKey(char c) {
    const AString pinyin = CutAtToneAndSeparators(m_keys);
    if (m_caret > pinyin.GetByteLength()) {
        m_keys = pinyin;
        m_keys += c;
        m_caret = static_cast<int16_t>(m_keys.GetByteLength());
        return;
    }
    m_keys.Insert(m_caret, c);
    m_caret += 1;
}
