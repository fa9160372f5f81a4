// The control bar's key path carried out: a key message from the text service goes through
// the decisions of KeyMessageRules to the engine, the symbol pane, the bar's commands and the
// exchange file, which the text service reads as soon as the message returns. Portable: the
// window side gives its panes, its commands and the system through KeyPathHost, so the whole
// path is also driven natively, joined with the text service's filter and the real engine.
#pragma once

#include <cstdint>

#include "EngineHost.h"
#include "KeyMessageRules.h"

class CChnChars;
struct ImeSettings;
struct UiSettings;

// The four key messages of the text service.
enum class KeyMessageKind {
    KeyDown,  // WM_SRV_KEYDOWN: a forwarded key-down
    KeyUp,    // WM_SRV_KEYUP: a forwarded release
    Test,     // WM_SRV_TESTKEY: a chord or Esc asked in the test phase
    Sink,     // WM_SRV_SINKKEY: the same asked in the handling phase
};

struct KeyPathPoint {
    int x = 0;
    int y = 0;
};

class KeyPathHost {
  public:
    virtual ~KeyPathHost() = default;
    // Whether the key is held now (the asynchronous key state).
    virtual bool IsKeyHeld(int vk) = 0;
    virtual bool IsForecastPaneVisible() = 0;
    virtual bool IsBarVisible() = 0;
    // The symbol pane's answer to a key (only answers with test set).
    virtual int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) = 0;
    // Posts a command to the bar (WM_COMMAND, lParam 0).
    virtual void PostCommand(int command) = 0;
    virtual void WriteImeRetVal(int value) = 0;
    virtual void WriteImeEmit(int value) = 0;
    virtual void WriteImeEnlen(int value) = 0;
    // The caret anchor for the panes (also sets or clears the no-caret flag).
    virtual KeyPathPoint TakeAnchor() = 0;
    // Places the shown panes from the anchor, as the caret message does.
    virtual void ReplacePanes(KeyPathPoint anchor) = 0;
    // Called before the engine handles a key: keys must not wait behind other programs.
    virtual void RaisePriority() = 0;
    // The client window that has the keyboard focus now: the window the key was typed in.
    virtual FocusWindow ClientFocusWindow() = 0;
};

// What lives from one key message to the next.
struct KeyPathState {
    // Set by the first Ctrl+Space key-down of the run and never cleared: from then on the
    // bar answers key releases at once.
    bool ctrlSpaceLatch = false;
    ChordAnswerMemo chordAnswer;
};

// Handles one key message; returns the answer the text service gets. The engine may be null
// (the server failed to load it): keys then go to the application.
int HandleKeyMessage(KeyMessageKind kind,
                     int vk,
                     uint32_t data,
                     KeyPathState& state,
                     KeyPathHost& host,
                     CChnChars* engine,
                     const ImeSettings& imeSettings,
                     const UiSettings& uiSettings);
