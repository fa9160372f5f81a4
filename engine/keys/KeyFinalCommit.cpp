// The end of a whole input: a chosen record or a direct character goes out, with a tip on
// how the choice is spelled and a rotating hint, and the input is cleared. Also the direct
// characters themselves: punctuation and full-width forms of keys typed with nothing typed.
#include <cstring>

#include "AStringArray.h"
#include "GbkTextHelpers.h"
#include "ImeSettings.h"
#include "KeyPress.h"
#include "PinyinText.h"
#include "SegmentKeys.h"

namespace {

// "拼为: ": spelled as.
constexpr const char* kSpelledAs = "\xC6\xB4\xCE\xAA: ";
// "  输为 ": typed as.
constexpr const char* kTypedAs = "  \xCA\xE4\xCE\xAA ";
constexpr const char* kReadingGap = "     ";
// The Alt+I and repeat hints take turns with tips of the segment commits, one turn in three
// left without a hint.
constexpr int kHintTurns = 3;
// A record's tip shorter than this has room for the Alt+I hint.
constexpr int kShortTipBytes = 19;
// "、": the enumeration comma the backslash types.
constexpr uint16_t kEnumerationComma = 0xA2A1;
constexpr int kToggleInputModeCommand = 105;
// Characters below this are control characters: no key types them as text.
constexpr uint8_t kFirstPrintable = 0x20;

}  // namespace

int CChnChars::CommitWholeInput(const KeyPress& key, const FinalChoice& choice) {
    const bool showTip = m_settings[ImeIndex::ShowTip] != 0;
    const AString tip = showTip ? BuildCommitTip(choice) : AString();
    ResetInput(0, 1, 1);
    if (showTip) {
        ShowCommitTip(choice, tip);
    }
    const bool ownsSelection = IsSelectionFor(key.focus) != 0;
    if (choice.record == nullptr) {
        EmitText(key.focus, choice.bytes, choice.length, m_settings[ImeIndex::FanTi]);
        if (ownsSelection) {
            FinishInput();
        }
    } else {
        CommitRecord(key.focus, *choice.record);
        if (choice.list != nullptr && choice.list->GetSize() > 0) {
            SetCandidateList(choice.index, key.focus, *choice.list);
        } else if (ownsSelection) {
            FinishInput();
        }
    }
    const bool shiftedLetter = key.shift && key.vk >= 'A' && key.vk <= 'Z';
    if (m_settings[ImeIndex::ChnEnglshSwitchByShiftAlpha] && shiftedLetter) {
        ResetInput(0, 0, 1);
        m_host.PostCommand(kToggleInputModeCommand);
    }
    return kKeyUsed;
}

AString CChnChars::BuildCommitTip(const FinalChoice& choice) {
    AString tip;
    const CandidateRecord* record = choice.record;
    if (record != nullptr) {
        const bool keyDiffers = record->pinyinKey[0] != '\0' && !(m_keys == record->pinyinKey);
        if (m_settings[ImeIndex::fuzziPY] && record->kind == CAND_CHAR) {
            tip = ReadingsTip(*record);
        } else if (keyDiffers) {
            tip = kSpelledAs;
            tip += record->pinyinKey;
            tip += m_settings[ImeIndex::fuzziPY] ? "   " : "  ";
        }
    }
    AString inputHint;
    PromptInputError(m_keys, inputHint);
    tip += inputHint;
    if (m_segmentMode) {
        const int turn = ++m_commitTipCounters.segmentCommits % kHintTurns;
        if (turn != 0 && m_segments.GetSize() >= 2) {
            tip += turn == 1 ? m_host.GetAltIHint() : m_host.GetRepeatHint();
        }
    }
    if (tip.IsEmpty() && m_keys.Find('?') >= 0 && choice.index >= 0 && m_keys == "kg") {
        tip = kTypedAs;
        tip += "KG";
    }
    return tip;
}

// Every reading of the chosen character with its full spelling; nothing when one of them
// is what was typed.
AString CChnChars::ReadingsTip(const CandidateRecord& record) {
    const char character[3] = {static_cast<char>(record.payload[0]),
                               static_cast<char>(record.payload[1]), '\0'};
    AStringArray readings;
    GetPinyinsOfChar(character, readings);
    AString typed = CutAtToneAndSeparators(m_keys);
    typed.Remove('\'');
    AString tip = kSpelledAs;
    for (int i = 0; i < readings.GetSize(); ++i) {
        const AString& reading = readings[i];
        AString normal = reading;
        tip += reading;
        if (NormalizePinyin(normal) > 0) {
            tip += ',';
            tip += normal;
        }
        tip += kReadingGap;
        if (reading == typed || normal == typed) {
            return AString();
        }
    }
    return tip;
}

void CChnChars::ShowCommitTip(const FinalChoice& choice, AString tip) {
    const int turn = ++m_commitTipCounters.tipCommits;
    if (turn % kHintTurns == 1 || !tip.IsEmpty()) {
        if (choice.record != nullptr && tip.GetByteLength() < kShortTipBytes) {
            if (!tip.IsEmpty()) {
                tip += ' ';
            }
            ++m_commitTipCounters.spacedTips;
            if (m_commitTipCounters.spacedTips % 2 == 0 || choice.record->kind == CAND_CHAR) {
                tip += m_host.GetAltIHint();
            }
        }
    }
    m_tip = tip;
    m_host.ShowStatusText(m_tip);
}

int CChnChars::CommitDirectCharacter(const KeyPress& key) {
    const char c = static_cast<char>(VirtualKeyToChar(key.vk, key.shift ? 0 : 1, 0));
    if (static_cast<uint8_t>(c) < kFirstPrintable) {
        return kKeyPassed;  // function and control keys type nothing: the application's
    }
    ResetInput(0, 0, 1);
    m_lastChoice = MakeCandidateRecord(CAND_NONE);
    const bool leftAltChord = key.alt && m_leftAltState;
    uint16_t pairKey = 0;
    if (!m_settings[ImeIndex::UseChnPunctMark] && c == '\\' && !(leftAltChord && !key.shift)) {
        pairKey = kEnumerationComma;
    } else if (m_settings[ImeIndex::FullSize] || m_settings[ImeIndex::UseChnPunctMark]) {
        if (!leftAltChord) {
            pairKey = ToFullWidthPunct(c, -1);
        }
        if (pairKey == 0 && m_settings[ImeIndex::FullSize]) {
            pairKey = ValueOf(AsciiToFullWidthGbk(static_cast<uint8_t>(c)));
        }
    }
    FinalChoice choice;
    if (pairKey != 0) {
        choice.bytes[0] = static_cast<char>(pairKey & 0xFF);
        choice.bytes[1] = static_cast<char>(pairKey >> 8);
        choice.length = 2;
    } else {
        choice.bytes[0] = c;
        choice.length = 1;
    }
    return CommitWholeInput(key, choice);
}
