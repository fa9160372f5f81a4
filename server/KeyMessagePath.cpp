// The steps of the bar's key path in order: the answer memo of chords asked twice, the
// exchange file's reset, the decision, the anchor, the engine event or the bar's own action,
// and the end step that writes the pending length and places the panes.
#include "KeyMessagePath.h"

#include "ChnChars.h"
#include "ImeSettings.h"
#include "UiSettings.h"
#include "UiTextRules.h"

namespace {

// Engine events of the key path.
constexpr int kEngineAltReleased = 1;
// The kinds the run hands to ProcessKeyEvent, one for each engine step of a decision.
constexpr int kEngineAltChord = 2;
constexpr int kEngineKeyDown = 3;
constexpr int kEngineKeyUp = 4;

// One run of a decided step for a single key message; m_test is 1 for a test message and goes to
// the engine with each event. With a null engine every engine step answers 0 and the pending
// length is 0.
class KeyPathRun {
  public:
    KeyPathRun(KeyPathHost& host, CChnChars* engine, int test)
        : m_host(host), m_engine(engine), m_test(test) {}

    int Run(const KeyDecision& decision, const KeyMessageInput& in, KeyPathPoint anchor);

  private:
    int PendingKeyBytes() const {
        return m_engine != nullptr ? m_engine->m_keys.GetByteLength() : 0;
    }
    int EngineEvent(int kind, int vk, uint32_t data) {
        if (m_engine == nullptr) {
            return 0;
        }
        // Priority is raised only when an event actually reaches the engine.
        m_host.RaisePriority();
        return m_engine->ProcessKeyEvent(kind, vk, static_cast<int32_t>(data), m_test);
    }
    // Enlen is written before RetVal; the panes are left where they are.
    int Finish(int result) {
        m_host.WriteImeEnlen(PendingKeyBytes());
        m_host.WriteImeRetVal(result);
        return result;
    }
    int End(int result, KeyPathPoint anchor) {
        Finish(result);
        m_host.ReplacePanes(anchor);
        return result;
    }
    // The engine's answer: a used key finishes, any other goes through the end step.
    int FinishOrEnd(int result, KeyPathPoint anchor) {
        return result > 0 ? Finish(result) : End(result, anchor);
    }

    KeyPathHost& m_host;
    CChnChars* m_engine;
    int m_test;
};

int KeyPathRun::Run(const KeyDecision& decision, const KeyMessageInput& in, KeyPathPoint anchor) {
    switch (decision.step) {
        case KeyStep::ReturnAtOnce:
            return 0;
        case KeyStep::PostAndFinish:
            m_host.PostCommand(decision.command);
            return Finish(1);
        // These answer 1 without writing Enlen, so the file keeps whatever Enlen it last held.
        case KeyStep::PostAndAnswer:
        case KeyStep::PunctuationToggle:
            m_host.PostCommand(decision.command);
            m_host.WriteImeRetVal(1);
            return 1;
        // F12 also writes Enlen 0, whatever the engine still holds.
        case KeyStep::ToggleModeByF12:
            m_host.PostCommand(decision.command);
            m_host.WriteImeRetVal(1);
            m_host.WriteImeEnlen(0);
            return 1;
        // Answers 1 while the file keeps the RetVal 0 and Emit 0 that HandleKeyMessage wrote
        // before the decision.
        case KeyStep::SwallowCtrlSpace:
            return 1;
        case KeyStep::EngineKeyDown:
            return FinishOrEnd(EngineEvent(kEngineKeyDown, in.vk, in.data), anchor);
        case KeyStep::EngineAltChord:
            return FinishOrEnd(EngineEvent(kEngineAltChord, in.vk, in.data), anchor);
        case KeyStep::EngineKeyUp:
            return FinishOrEnd(EngineEvent(kEngineKeyUp, in.vk, in.data), anchor);
        case KeyStep::AltReleased:
            // The release reaches the engine only once Alt is no longer held; in both cases the
            // answer is 0, with the end step.
            if (!in.altHeld) {
                EngineEvent(kEngineAltReleased, in.vk, in.data);
            }
            return End(0, anchor);
        case KeyStep::FullWidthLetterV: {
            // The input is reset and 'V' is sent as a key for the current client window. RetVal
            // records whether the engine used it, but the answer is 1 either way, and Enlen is not
            // written.
            int used = 0;
            if (m_engine != nullptr) {
                m_engine->ResetInput(1, 0, 0);
                used = m_engine->ProcessKey('V', m_engine->m_clientFocus, 0);
            }
            m_host.WriteImeRetVal(used != 0 ? 1 : 0);
            return 1;
        }
        case KeyStep::RepeatLastChoice:
            if (m_engine != nullptr) {
                m_engine->RepeatLastChoice(m_engine->m_clientFocus);
            }
            return Finish(1);
        // Answers 0 and writes RetVal 0, with no Enlen and no pane placement.
        case KeyStep::EndCompositionUp:
            if (m_engine != nullptr) {
                m_engine->EndComposition();
            }
            m_host.WriteImeRetVal(0);
            return 0;
        case KeyStep::EndWithZero:
            return End(0, anchor);
    }
    // A step outside the listed ones answers 0 and writes nothing more.
    return 0;
}

// A snapshot of all that DecideKeyMessage needs: the key, Ctrl, Shift and Alt as the host reads
// them now, the latch, the visibility of the bar and the forecast pane, and the hotkey settings.
// Without an engine, chordState, lastKey and keysEmpty keep KeyMessageInput's defaults.
KeyMessageInput GatherKeyInput(KeyMessageKind kind,
                               int vk,
                               uint32_t data,
                               const KeyPathState& state,
                               KeyPathHost& host,
                               const CChnChars* engine,
                               const ImeSettings& imeSettings,
                               const UiSettings& uiSettings) {
    KeyMessageInput in;
    // Every kind but KeyUp counts as a key press, Test and Sink included.
    in.isDown = kind != KeyMessageKind::KeyUp;
    in.vk = vk;
    in.data = data;
    in.ctrlHeld = host.IsKeyHeld(Vk::Control);
    in.shiftHeld = host.IsKeyHeld(Vk::Shift);
    in.altHeld = host.IsKeyHeld(Vk::Menu);
    in.latchSet = state.ctrlSpaceLatch;
    in.forecastPaneVisible = host.IsForecastPaneVisible();
    in.barVisible = host.IsBarVisible();
    in.defHotkey = uiSettings.DefHotkey;
    in.defHotkeyUseLeftAlt = uiSettings.DefHotkeyUseLeftAlt;
    in.defHotkeyLastKeyGrp = uiSettings.DefHotkeyLastKeyGrp;
    in.chnEnglshSwitchKey = imeSettings[ImeIndex::ChnEnglshSwitchKey];
    in.chnEngSwitchKeyCtrlSpace = imeSettings[ImeIndex::ChnEngSwitchKeyCtrlSpace];
    if (engine != nullptr) {
        in.chordState = engine->m_leftAltState != 0;
        in.lastKey = engine->m_lastKey;
        in.keysEmpty = engine->m_keys.IsEmpty();
    }
    in.isNavKey = ClassifyNavKey(vk) != 0;
    return in;
}

}  // namespace

// The order of its steps matters: the memo is consulted or cleared first, the file's RetVal and
// Emit are reset to 0, the focus window is recorded before the input is gathered, and the anchor
// is taken only for steps that need one.
int HandleKeyMessage(KeyMessageKind kind,
                     int vk,
                     uint32_t data,
                     KeyPathState& state,
                     KeyPathHost& host,
                     CChnChars* engine,
                     const ImeSettings& imeSettings,
                     const UiSettings& uiSettings) {
    const bool isTest = kind == KeyMessageKind::Test;
    int answer = 0;
    // Any other kind of message drops the remembered chord answer. A Test or Sink may be answered
    // from the memo instead; the first argument of Replay is true for a Sink and false for a Test.
    if (!isTest && kind != KeyMessageKind::Sink) {
        state.chordAnswer.Forget();
    } else if (state.chordAnswer.Replay(!isTest, vk, data, answer)) {
        // A replayed answer writes only Enlen and RetVal: Emit is not reset, and no step runs.
        host.WriteImeEnlen(engine != nullptr ? engine->m_keys.GetByteLength() : 0);
        host.WriteImeRetVal(answer);
        return answer;
    }
    host.WriteImeRetVal(0);
    host.WriteImeEmit(0);
    if (engine != nullptr) {
        // Every choice the key makes is kept for this window, and the Alt chords on a choice
        // act only in the window it was made for.
        engine->m_clientFocus = host.ClientFocusWindow();
    }
    const KeyMessageInput in =
        GatherKeyInput(kind, vk, data, state, host, engine, imeSettings, uiSettings);
    const KeyDecision decision = DecideKeyMessage(in);
    // The latch is set here and never cleared by this function.
    if (decision.setsLatch) {
        state.ctrlSpaceLatch = true;
    }
    // Steps that take no anchor return 0 before any engine work, and nothing is remembered for
    // them.
    if (!decision.takesAnchor) {
        return 0;
    }
    // The symbol pane only answers a test and takes its key when it is handled.
    const bool actsWhenHandled = isTest && decision.step == KeyStep::EngineKeyDown &&
                                 host.HandleSymbolPaneKey(vk, in.ctrlHeld, in.shiftHeld, 1) != 0;
    const KeyPathPoint anchor = host.TakeAnchor();
    KeyPathRun run(host, engine, isTest ? 1 : 0);
    const int result = run.Run(decision, in, anchor);
    // HandleSymbolPaneKey runs only for a test whose step is EngineKeyDown, because the && stops
    // early otherwise. A test's answer is remembered under its vk and data unless the symbol pane
    // handled the key.
    if (isTest && !actsWhenHandled) {
        state.chordAnswer.Remember(vk, data, result);
    }
    return result;
}
