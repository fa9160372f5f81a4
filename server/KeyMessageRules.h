// The decisions of the control bar's key path: for a key message from the text service, what
// happens before the engine sees it (the Ctrl+Space latch, the forecast keys, the bar's hot
// key, the mode-switch keys and the Alt chords) and which engine event it becomes. Portable,
// so that every branch is tested natively; the window procedure carries the steps out.
#pragma once

#include <cstdint>

#include "VirtualKeys.h"

// Bits of a keyboard message's data word.
constexpr uint32_t kKeyDataAlt = 1u << 29;
constexpr uint32_t kKeyDataRepeat = 1u << 30;

// What the key path does with one message.
enum class KeyStep {
    ReturnAtOnce,       // return 0; only "RetVal" and "Emit" were written
    PostAndFinish,      // post `command`; finish with 1 ("Enlen" and "RetVal")
    PostAndAnswer,      // post `command`; write "RetVal" 1 and return 1 ("Enlen" untouched)
    ToggleModeByF12,    // post the mode toggle; "RetVal" 1, "Enlen" 0; return 1
    SwallowCtrlSpace,   // return 1 without writing anything more
    EngineKeyDown,      // engine event 3; finish with its result when positive, else the end
    EngineAltChord,     // engine event 2; likewise
    EngineKeyUp,        // engine event 4; likewise
    AltReleased,        // engine event 1 when Alt is no longer held (result ignored); the end with 0
    PunctuationToggle,  // Alt+',': like PostAndAnswer with the punctuation command
    FullWidthLetterV,   // Alt+'F': reset the input, the engine's typing key 'V'; "RetVal" by it, return 1
    RepeatLastChoice,   // Alt+';' or Alt+'R': repeat the last choice; finish with 1
    EndCompositionUp,   // Alt+Tab released: end the composition; "RetVal" 0, return 0
    EndWithZero,        // the end step with 0 (a navigation key released with nothing typed)
};

struct KeyMessageInput {
    bool isDown = true;       // false only for the release message
    int vk = 0;
    uint32_t data = 0;
    bool ctrlHeld = false;    // the asynchronous state of Ctrl
    bool shiftHeld = false;   // the asynchronous state of Shift
    bool altHeld = false;     // the asynchronous state of Alt (for releases)
    bool latchSet = false;    // a Ctrl+Space key-down was seen in this run
    bool forecastPaneVisible = false;
    bool barVisible = false;
    // Settings.
    int32_t defHotkey = 0;
    int32_t defHotkeyUseLeftAlt = 0;
    int32_t defHotkeyLastKeyGrp = 0;
    int32_t chnEnglshSwitchKey = 0;
    int32_t chnEngSwitchKeyCtrlSpace = 0;
    // Engine state.
    bool chordState = false;  // the last Alt pressed was the left one
    int lastKey = 0;
    bool keysEmpty = true;
    bool isNavKey = false;
};

struct KeyDecision {
    KeyStep step = KeyStep::ReturnAtOnce;
    int command = 0;           // for the posting steps
    bool setsLatch = false;    // this message sets the Ctrl+Space latch
    bool takesAnchor = false;  // the caret anchor is taken before the step
};

KeyDecision DecideKeyMessage(const KeyMessageInput& input);

// Whether the bar's hot key (with Ctrl, per the hot-key settings) is this key.
bool IsBarHotKey(const KeyMessageInput& input);

// The text service asks about a chord (and a plain Esc) twice, first to test it and then to
// handle it, and some applications repeat the test. The key acts once, in the first of these
// messages; a later test or handling message of the same key gets that answer without acting
// again. Any other key message, or another key, forgets the answer.
class ChordAnswerMemo {
  public:
    // True when the message can take the remembered answer; `handling` ends the key.
    bool Replay(bool handling, int vk, uint32_t data, int& answer);
    // Remembers the answer of a test message.
    void Remember(int vk, uint32_t data, int answer);
    void Forget() { m_held = false; }

  private:
    bool m_held = false;
    int m_vk = 0;
    uint32_t m_data = 0;
    int m_answer = 0;
};
