// Committing the typed keys themselves instead of a candidate: as plain letters (Enter), or
// as one syllable with its tone mark when a tone digit was typed after it (F8).
#include <cstring>

#include "ChnChars.h"
#include "DictTop.h"
#include "ImeSettings.h"
#include "PinyinText.h"
#include "SeparatorKeys.h"
#include "ToneSuffix.h"

namespace {

// A lone vowel takes a tone mark too (v for ü).
constexpr const char* kLoneVowels = "aoeiuv";

int ToneOfDigit(char c) {
    return c != '\0' && std::strchr(kToneDigits, c) != nullptr ? c - '0' : 0;
}

}  // namespace

int CChnChars::CommitTypedKeys(FocusWindow focus, AString keys, int onlyToned) {
    const int separatorAt = keys.FindOneOf(g_separatorKeys);
    const bool hadSeparator = separatorAt >= 0;
    const int typedLength = keys.GetByteLength();
    // The tone digit stands last when no separator follows it; any other last key is none.
    const int tone = !hadSeparator && typedLength > 1 ? ToneOfDigit(keys[typedLength - 1]) : 0;
    if (hadSeparator) {
        keys = keys.Left(separatorAt);
    }
    const int toneAt = keys.FindOneOf(kToneDigits);
    if (toneAt >= 0) {
        keys = keys.Left(toneAt);
    }
    const bool isSyllable = IsPinyinSyllable(keys, keys.GetByteLength());
    const bool isLoneVowel =
        keys.GetByteLength() == 1 && std::strchr(kLoneVowels, keys[0]) != nullptr;
    const bool qualifies = toneAt >= 0 && tone != 0 && (isSyllable || isLoneVowel);
    if (onlyToned && !qualifies) {
        return 0;
    }
    if (qualifies) {
        if (isSyllable) {
            NormalizePinyin(keys);
        }
        AddToneMarkToVowel(keys, tone);
    }
    if (!keys.IsEmpty()) {
        EmitText(focus, keys, keys.GetByteLength(), m_settings[ImeIndex::FanTi], 0, 0);
        ResetInput(0, 0, 1);
    }
    m_host.WriteImeRetVal(1);
    return 1;
}
