// Everything the engine needs from outside itself: the panes and the status pane, the
// commands of the control bar, the exchange file and the injected keys that reach the text
// service, the interface language, and the system (keyboard state, clock, beep, files). The
// server implements it over Windows; engine tests use a recording fake. The engine includes
// no Windows header and reaches none of these any other way.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "AString.h"

struct CandidatePaneTexts;

// The client window that had the focus when a key came; only passed through and compared.
using FocusWindow = uintptr_t;

// Flags of SendKeyInput, with the values of the system's keyboard input record.
constexpr uint32_t kKeyInputExtended = 0x0001;
constexpr uint32_t kKeyInputKeyUp = 0x0002;

class EngineHost {
  public:
    virtual ~EngineHost() = default;

    // Panes.
    // Shows the engine's tip or status text in the status pane ("" clears it).
    virtual void ShowStatusText(const char* text) = 0;
    // True while the status pane is on screen.
    virtual bool IsStatusPaneVisible() = 0;
    // Takes the status pane off screen; its text stays for the next showing.
    virtual void HideStatusPane() = 0;
    // Sizes, places and shows the keys pane for the engine's typed keys.
    virtual void LayoutInputPane(int noPlace) = 0;
    // Sizes, places and shows the candidate panes for a candidate line; returns the width
    // when asked to measure only.
    virtual int LayoutCandidatePanes(const char* line,
                                     int flags,
                                     int value,
                                     int spare,
                                     int extra) = 0;
    // Repaints the candidate panes after the row offset changed.
    virtual void RepaintChoicePanes() = 0;
    // Shows (nonzero) or hides the word-forecast pane.
    virtual void ShowForecastPane(int show) = 0;
    // The pane texts and row values that the candidate rebuild fills.
    virtual CandidatePaneTexts& PaneTexts() = 0;
    // Forgets the column widths measured for the last candidate line.
    virtual void ClearPaneColumnWidths() = 0;
    // Offers a key to the symbol pane; 1 when the pane uses it (with test set: would use).
    virtual int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) = 0;
    // True while one of the server's dialogs is open (the dialog base's own flag).
    virtual bool IsDialogOpen() = 0;

    // Commands and window messages.
    // Posts a menu command to the control bar window (WM_COMMAND, lParam 0).
    virtual void PostCommand(int commandId) = 0;
    // Posts a character message (WM_CHAR) with the key flags to the client focus window.
    virtual void PostCharToWindow(FocusWindow focus, int ch, int keyFlags) = 0;

    // Exchange file read by the text service after each key.
    // Writes key "Emit": 1 when "str" holds text to insert.
    virtual void WriteImeEmit(int value) = 0;
    // Writes key "str": the committed text, with the closing at sign appended.
    virtual void WriteImeStr(const char* text, int length) = 0;
    // Writes key "RetVal".
    virtual void WriteImeRetVal(int value) = 0;
    // Writes key "InputMode": 1 Chinese, 0 Western.
    virtual void WriteImeInputMode(int value) = 0;
    // Injects one keystroke into the focused application (marker keys for the text service).
    virtual void SendKeyInput(int vk, int scan, uint32_t flags) = 0;

    // Interface language.
    // The translation of an English interface text, or the text itself.
    virtual AString TranslateUiText(const char* text) = 0;
    // Looks the format up (unless noLookup) and formats it printf-style, bounded.
    virtual AString FormatUIStringV(const char* format, int noLookup, va_list args) = 0;
    AString FormatUIString(const char* format, int noLookup, ...);
    // Shows an already translated text in the server's message box; returns the button.
    virtual int ChnMessageBox(const char* text, int type) = 0;
    // Looks the format up (unless noLookup), formats it and shows it in the message box.
    virtual int ChnMessageBoxFmtV(const char* format, int type, int noLookup, va_list args) = 0;
    int ChnMessageBoxFmt(const char* format, int type, int noLookup, ...);
    // The hints appended to tips, in the interface language.
    virtual const char* GetAltIHint() = 0;
    virtual const char* GetRepeatHint() = 0;
    virtual const char* GetRevertHint() = 0;
    // 1 for the keys that move back (PgUp, Home, Left, Up), 2 forward (PgDn, End, Right,
    // Down), 0 for every other key.
    virtual int ClassifyNavKey(int vk) = 0;
    // The silent trace: takes a diagnostic text and discards it (never shown).
    virtual void Trace(const char* text) = 0;
    // Tells the person what became of what they taught: a damaged file set aside (and
    // where), a save or a learning refused. The text is in the interface language already,
    // its lines split at "\n". The server shows it in its message box, at start-up once its
    // windows are up; a host with nobody to tell keeps this default, the trace.
    virtual void TellUser(const char* text) { Trace(text); }

    // System.
    // True while the key is held down now (not as of the message being handled).
    virtual bool IsKeyHeld(int vk) = 0;
    // The current time in seconds since 1970.
    virtual int64_t NowSeconds() = 0;
    // Sounds the system beep.
    virtual void Beep() = 0;
    // Shows the wait cursor until the matching EndWaitCursor.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The folder of the shipped data files, with a trailing separator; read only.
    virtual AString DataFolder() = 0;
    // The user's own folder, with a trailing separator: every file the engine writes lies
    // there, the learned copies of the shipped phrase files included. A host that gives a
    // single folder for both keeps this default.
    virtual AString UserFolder() { return DataFolder(); }
    // True when UserFolder() is the host's own to write, apart from the shipped data: only
    // then does the engine write files there that no save of the user's asked for. A host
    // that reads a data folder it must leave as it is keeps this default.
    virtual bool HasOwnUserFolder() { return UserFolder() != DataFolder(); }
    // The server's process id, for names of temporary files.
    virtual int ProcessId() = 0;
    // Clears the read-only (readOnly set) and hidden (hidden set) attributes that are set;
    // 1 when an attribute changed.
    virtual int ClearReadOnly(const char* path, int readOnly, int hidden) = 0;
    // Gives the file read and write permission and clears read-only and hidden.
    virtual void MakeFileWritable(const char* path) = 0;
    // Makes the file writable and deletes it; 0 on success.
    virtual int ForceDeleteFile(const char* path) = 0;
};

// Shows the wait cursor for the life of the scope.
class WaitCursorScope {
  public:
    explicit WaitCursorScope(EngineHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~WaitCursorScope() { m_host.EndWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

  private:
    EngineHost& m_host;
};
