// Decides the route of each keystroke; the order of the tests is the order of the rules, the
// first that matches decides.
#include "KeyFilter.h"

#include <cstring>

#include "KeyCodes.h"

namespace {

// A held vowel's 2nd to 59th auto-repeats are swallowed; from the 60th on they type again, so
// a key held for a long time still behaves like a held key.
constexpr int kVowelRepeatTypesAgain = 60;
constexpr int kToneWithDiaeresisOnly = 5;  // tone 5 is the plain u with diaeresis, after V only
constexpr unsigned char kToneVowelLeadByte = 0xA8;

bool IsVowelKey(uint32_t vk) {
    return vk != 0 && vk < 0x80 && std::strchr("AOEIUV", static_cast<int>(vk)) != nullptr;
}

KeyFilterResult AskServer(const KeyStroke& key, KeyFilterHost& host) {
    return host.AskServerToEat(key.isTest, key.vk, key.keyData) ? KeyFilterResult::Eat
                                                                : KeyFilterResult::Pass;
}

// A plain Esc while nothing is typed: the server decides (it may close a pane or hide a
// status text); its release follows the press.
KeyFilterResult FilterEscape(const KeyStroke& key, KeyFilterState& state, KeyFilterHost& host) {
    if (!key.isKeyDown) {
        const bool eaten = state.escapeEaten;
        if (!key.isTest) {
            state.escapeEaten = false;
        }
        return eaten ? KeyFilterResult::Eat : KeyFilterResult::Pass;
    }
    const KeyFilterResult result = AskServer(key, host);
    state.escapeEaten = result == KeyFilterResult::Eat;
    return result;
}

KeyFilterResult MarkerResult(uint32_t scan) {
    switch (scan) {
        case SCAN_FETCH_RESULT:
        case SCAN_FETCH_FORECAST:
            return KeyFilterResult::FetchKey;
        case SCAN_REINSERT:
            return KeyFilterResult::ReinsertKey;
        case SCAN_TONE_VOWEL:
            return KeyFilterResult::ToneVowelKey;
        default:
            return KeyFilterResult::Pass;
    }
}

// Western mode: a vowel key held down plus a tone digit replaces the typed vowel with the
// toned one.
KeyFilterResult FilterToneVowelChord(const KeyStroke& key,
                                     KeyFilterState& state,
                                     KeyFilterHost& host) {
    if (!key.isKeyDown) {
        state.lastVowelKey = 0;
        state.vowelRepeatCount = 0;
        return KeyFilterResult::Pass;
    }
    if (key.vk == Vk::Accept) {
        return KeyFilterResult::ToneVowelKey;
    }
    if (IsVowelKey(key.vk)) {
        if (key.vk != state.lastVowelKey) {
            state.lastVowelKey = key.vk;
            state.vowelRepeatCount = 1;
            return KeyFilterResult::Pass;
        }
        ++state.vowelRepeatCount;
        return state.vowelRepeatCount > 1 && state.vowelRepeatCount < kVowelRepeatTypesAgain
                   ? KeyFilterResult::Eat
                   : KeyFilterResult::Pass;
    }
    if (state.lastVowelKey == 0) {
        return KeyFilterResult::Pass;
    }
    const int tone = ToneOfKey(key.vk);
    if (tone == 0 || (tone == kToneWithDiaeresisOnly && state.lastVowelKey != 'V')) {
        return KeyFilterResult::Pass;
    }
    if (!key.isTest) {
        ToneVowelCode(state.lastVowelKey, tone, state.tonedVowelText);
        state.tonedVowelLength = 2;
        host.InjectToneVowel();
    }
    return KeyFilterResult::Eat;
}

KeyFilterResult FilterChineseKey(const KeyStroke& key, KeyFilterState& state, KeyFilterHost& host) {
    if (key.vk >= Vk::F1 && key.vk <= Vk::F6) {
        return KeyFilterResult::Pass;
    }
    if (host.ReadPendingLength() != 0) {
        return KeyFilterResult::Forward;
    }
    if (key.vk == Vk::Return || key.vk == Vk::Delete || key.vk == Vk::Tab ||
        NavKeyClass(key.vk) != 0) {
        return KeyFilterResult::Pass;
    }
    if (key.vk == Vk::Escape) {
        return FilterEscape(key, state, host);
    }
    if (key.vk == Vk::Back) {
        if (key.isKeyDown) {
            host.ForwardBackspace(key.vk, key.keyData);
        }
        return KeyFilterResult::Pass;
    }
    return KeyFilterResult::Forward;
}

}  // namespace

int NavKeyClass(uint32_t vk) {
    switch (vk) {
        case Vk::Prior:
        case Vk::Home:
        case Vk::Left:
        case Vk::Up:
            return 1;
        case Vk::Next:
        case Vk::End:
        case Vk::Right:
        case Vk::Down:
            return 2;
        default:
            return 0;
    }
}

bool ToneVowelCode(uint32_t vowelKey, int tone, char out[3]) {
    unsigned base = 0;
    switch (vowelKey) {
        case 'A':
            base = 0xA0;
            break;
        case 'E':
            base = 0xA4;
            break;
        case 'I':
            base = 0xA8;
            break;
        case 'O':
            base = 0xAC;
            break;
        case 'U':
            base = 0xB0;
            break;
        case 'V':
            base = 0xB4;
            break;
        default:
            base = 0;
            break;
    }
    const unsigned second = base == 0 ? 0 : (base + static_cast<unsigned>(tone)) & 0xFF;
    out[0] = static_cast<char>(kToneVowelLeadByte);
    out[1] = static_cast<char>(second);
    out[2] = '\0';
    return second != 0;
}

int ToneOfKey(uint32_t vk) {
    if (vk >= '1' && vk <= '5') {
        return static_cast<int>(vk - '0');
    }
    if (vk >= '7' && vk <= '9') {
        return static_cast<int>(vk - '6');
    }
    return vk == '0' ? 4 : 0;
}

KeyFilterResult FilterKey(const KeyStroke& key, KeyFilterState& state, KeyFilterHost& host) {
    if (key.vk == Vk::Control || key.vk == Vk::Menu) {
        // Never eaten, yet the server needs them for the Ctrl tap, the lone right-Alt tap and
        // the left-Alt rule. A passed key has no handling phase, so they go in the test
        // phase. In Western mode an Alt would reach the server as a repeat-input request,
        // and the Alt rules are for Chinese mode only.
        if (key.isTest && (key.vk == Vk::Control || host.ReadInputMode() != kInputModeWestern)) {
            host.ForwardModifier(key.vk, key.keyData, key.isKeyDown);
        }
        return KeyFilterResult::Pass;
    }
    if (key.isKeyDown && key.vk == Vk::Accept) {
        const KeyFilterResult marker = MarkerResult(ScanCodeOf(key.keyData));
        if (marker != KeyFilterResult::Pass) {
            return marker;
        }
    }
    const int mode = host.ReadInputMode();
    if (state.altHeld || state.ctrlHeld) {
        if (key.vk == Vk::Escape || IsFunctionKey(key.vk) || !key.isKeyDown) {
            return KeyFilterResult::Pass;
        }
        return AskServer(key, host);
    }
    if (key.vk == Vk::F12) {
        // The mode switch never reaches the server as a key: the service sends the command.
        if (key.isKeyDown && !key.isTest) {
            host.PostToggleInputMode();
        }
        return KeyFilterResult::Eat;
    }
    if (mode == kInputModeWestern) {
        // The symbol pane opens in either mode, and Esc closes it in either.
        return key.vk == Vk::Escape ? FilterEscape(key, state, host)
                                    : FilterToneVowelChord(key, state, host);
    }
    return FilterChineseKey(key, state, host);
}
