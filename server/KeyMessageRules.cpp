// The key path of the control bar as a table of decisions over one key message.
#include "KeyMessageRules.h"

#include "CommandIds.h"

namespace {

bool IsCtrlSpace(const KeyMessageInput& in) {
    return in.ctrlHeld && in.vk == Vk::Space;
}

// Bit 29 is the message's context code, set when Alt was down as the key was struck; the
// asynchronous Alt state plays no part here.
bool HasAlt(const KeyMessageInput& in) {
    return (in.data & kKeyDataAlt) != 0;
}

bool IsForecastKey(int vk) {
    return vk >= Vk::F6 && vk <= Vk::F9;
}

int ToolbarToggleCommand(const KeyMessageInput& in) {
    return in.barVisible ? ID_HIDE_TOOLBAR : ID_SHOW_TOOLBAR;
}

// Every decision built here takes the anchor; only the early default KeyDecision (ReturnAtOnce)
// leaves takesAnchor false.
KeyDecision Decide(KeyStep step, int command = 0) {
    KeyDecision decision;
    decision.step = step;
    decision.command = command;
    decision.takesAnchor = true;
    return decision;
}

// The Alt chords the bar handles itself; the rest go to the engine as chords.
KeyDecision DecideAltChord(const KeyMessageInput& in) {
    // An auto-repeat of the key last seen (bit 30: it was already down) goes to the engine, as
    // does any key in the chord state, so the bar's own Alt commands act once per press.
    const bool repeated = (in.data & kKeyDataRepeat) != 0 && in.vk == in.lastKey;
    if (in.chordState || repeated) {
        return Decide(KeyStep::EngineAltChord);
    }
    switch (in.vk) {
        case Vk::OemComma:
            return Decide(KeyStep::PunctuationToggle, ID_CHN_PUNCT_MARK);
        case 'F':
            return Decide(KeyStep::FullWidthLetterV);
        case 'B':
            return Decide(KeyStep::PostAndAnswer, ID_FULL_SIZE);
        case 'S':
            return Decide(KeyStep::PostAndAnswer, ID_FIND_SAYING);
        case 'Z':
            return Decide(KeyStep::PostAndAnswer, ID_WORDBASE_KEY);
        case 'X':
            return Decide(KeyStep::PostAndAnswer, ID_FIND_BY_PARTS);
        case Vk::OemSemicolon:
        case 'R':
            return Decide(KeyStep::RepeatLastChoice);
        case '0':
            return Decide(KeyStep::PostAndFinish, ID_CHINESE_NUMBER);
        case '9':
            return Decide(KeyStep::PostAndFinish, ID_TRAD_CHINESE_NUMBER);
        default:
            return Decide(KeyStep::EngineAltChord);
    }
}

// Order settles overlaps: a released Alt+Tab first, then a navigation key with nothing typed, then
// plain releases to the engine; Alt's own release or any release with the Alt bit ends at
// AltReleased.
KeyDecision DecideKeyUp(const KeyMessageInput& in) {
    const bool alt = HasAlt(in);
    if (in.vk == Vk::Tab && alt) {
        return Decide(KeyStep::EndCompositionUp);
    }
    if (in.isNavKey && in.keysEmpty) {
        return Decide(KeyStep::EndWithZero);
    }
    if (!alt && in.vk != Vk::Menu) {
        return Decide(KeyStep::EngineKeyUp);
    }
    return Decide(KeyStep::AltReleased);
}

// The hot key comes before the Alt chords because with defHotkeyUseLeftAlt it carries the Alt bit:
// Ctrl+Alt+'8' would otherwise be a chord.
KeyDecision DecideKeyDown(const KeyMessageInput& in, bool ctrlSpace) {
    if (IsBarHotKey(in)) {
        return Decide(KeyStep::PostAndFinish, ToolbarToggleCommand(in));
    }
    // Alt+'=' also belongs to the chords: Alt in the data word covers it.
    if (HasAlt(in) || in.vk == Vk::Menu) {
        return DecideAltChord(in);
    }
    if (in.vk == Vk::F12 && in.chnEnglshSwitchKey == 0) {
        return Decide(KeyStep::ToggleModeByF12, ID_TOGGLE_INPUT_MODE);
    }
    if (ctrlSpace) {
        return in.chnEngSwitchKeyCtrlSpace != 0
                   ? Decide(KeyStep::PostAndFinish, ToolbarToggleCommand(in))
                   : Decide(KeyStep::SwallowCtrlSpace);
    }
    return Decide(KeyStep::EngineKeyDown);
}

}  // namespace

bool IsBarHotKey(const KeyMessageInput& in) {
    if (!in.ctrlHeld || in.defHotkey == 0) {
        return false;
    }
    const bool modifier = in.defHotkeyUseLeftAlt != 0 ? HasAlt(in) : in.shiftHeld;
    if (!modifier) {
        return false;
    }
    static const int kGroups[3][3] = {
        {'7', '8', '9'},
        {'0', Vk::OemMinus, Vk::OemPlus},
        {'I', 'U', 'Y'},
    };
    // Any group other than 0 or 1, negatives included, takes the third row, so the index stays in
    // the table.
    const int group = in.defHotkeyLastKeyGrp == 0 || in.defHotkeyLastKeyGrp == 1
                          ? in.defHotkeyLastKeyGrp
                          : 2;
    for (int key : kGroups[group]) {
        if (in.vk == key) {
            return true;
        }
    }
    return false;
}

KeyDecision DecideKeyMessage(const KeyMessageInput& in) {
    const bool ctrlSpace = IsCtrlSpace(in);
    bool isDown = in.isDown;
    bool setsLatch = false;
    // A release here is decided as a key-down but sets no latch, so each such release toggles
    // again until a real key-down arrives.
    if (!in.latchSet && ctrlSpace) {
        // Until the first Ctrl+Space key-down, its release toggles like a key-down: some
        // applications only let the release through.
        setsLatch = in.isDown;
        isDown = true;
    } else {
        // Once latched, every release of any key is answered at once.
        if (in.latchSet && !in.isDown) {
            return KeyDecision{};
        }
        // With keys typed, F6 to F9 are the engine's (selection keys, F8 the toned syllable).
        if (IsForecastKey(in.vk) && !in.forecastPaneVisible && in.keysEmpty) {
            return KeyDecision{};
        }
    }
    KeyDecision decision = isDown ? DecideKeyDown(in, ctrlSpace) : DecideKeyUp(in);
    decision.setsLatch = setsLatch;
    return decision;
}

// Key and whole data word must match, or the memo is dropped. A test keeps it and handling clears
// it: after the acting test, a second test and then a handling message replay, and a further
// handling message finds nothing.
bool ChordAnswerMemo::Replay(bool handling, int vk, uint32_t data, int& answer) {
    if (!m_held || vk != m_vk || data != m_data) {
        m_held = false;
        return false;
    }
    answer = m_answer;
    m_held = !handling;
    return true;
}

void ChordAnswerMemo::Remember(int vk, uint32_t data, int answer) {
    m_held = true;
    m_vk = vk;
    m_data = data;
    m_answer = answer;
}
