// The server's side of the engine's host: the exchange file, injected keys, commands to the
// bar, translation, the message box, the dialog-open flag and the system are real, and so are
// the input panes and the symbol pane.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "CandidatePaneTexts.h"
#include "EngineHost.h"

// While one lives, the engine's questions about held keys are answered from one look per key:
// working on one key message it asks about the same modifiers several times.
class HeldKeysMemo {
  public:
    HeldKeysMemo();
    ~HeldKeysMemo();
    HeldKeysMemo(const HeldKeysMemo&) = delete;
    HeldKeysMemo& operator=(const HeldKeysMemo&) = delete;
};

// Whether the key is down now (from the memo while one lives).
bool IsKeyHeldNow(int vk);

class ServerEngineHost : public EngineHost {
  public:
    // Panes.
    void ShowStatusText(const char* text) override;
    bool IsStatusPaneVisible() override;
    void HideStatusPane() override;
    void LayoutInputPane(int noPlace) override;
    int LayoutCandidatePanes(const char* line, int flags, int value, int spare, int extra) override;
    void RepaintChoicePanes() override;
    void ShowForecastPane(int show) override;
    CandidatePaneTexts& PaneTexts() override { return m_paneTexts; }
    void ClearPaneColumnWidths() override;
    int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) override;
    bool IsDialogOpen() override;

    void PostCommand(int commandId) override;
    void PostCharToWindow(FocusWindow focus, int ch, int keyFlags) override;

    void WriteImeEmit(int value) override;
    void WriteImeStr(const char* text, int length) override;
    void WriteImeRetVal(int value) override;
    void WriteImeInputMode(int value) override;
    void SendKeyInput(int vk, int scan, uint32_t flags) override;

    AString TranslateUiText(const char* text) override;
    AString FormatUIStringV(const char* format, int noLookup, va_list args) override;
    int ChnMessageBox(const char* text, int type) override;
    int ChnMessageBoxFmtV(const char* format, int type, int noLookup, va_list args) override;
    const char* GetAltIHint() override;
    const char* GetRepeatHint() override;
    const char* GetRevertHint() override;
    int ClassifyNavKey(int vk) override;
    void Trace(const char* text) override;
    // Told before the server's windows are up (while the dictionaries load), or on another
    // thread than the windows' (the load's), a notice or a message box is held and shown by
    // ShowHeldNotices, on the windows' thread; otherwise at once. A box held answers IDOK (the
    // engine asks only for boxes with that one button). Held after the windows are up, it
    // reaches the bar as its start-notices message.
    void TellUser(const char* text) override;
    void ShowHeldNotices();

    bool IsKeyHeld(int vk) override;
    int64_t NowSeconds() override;
    void Beep() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    AString DataFolder() override;
    AString UserFolder() override;
    int ProcessId() override;
    int ClearReadOnly(const char* path, int readOnly, int hidden) override;
    void MakeFileWritable(const char* path) override;
    int ForceDeleteFile(const char* path) override;

  private:
    struct HeldNotice {
        std::string text;
        bool translated;  // in the interface language already
    };
    bool IsWindowThread() const { return GetCurrentThreadId() == m_windowThread; }
    void Hold(const char* text, bool translated);

    CandidatePaneTexts m_paneTexts;
    // The thread that makes the host makes the windows too.
    DWORD m_windowThread = GetCurrentThreadId();
    std::mutex m_heldMutex;  // the load's thread holds notices while the windows' one shows
    bool m_areWindowsUp = false;
    std::vector<HeldNotice> m_heldNotices;
    int m_waitDepth = 0;
    HCURSOR m_cursorBeforeWait = nullptr;
};
