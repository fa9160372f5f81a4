// The engine's host for the command line: no panes, no keyboard, no exchange file. It only
// tells the engine where the data lies; everything the engine would show is dropped. Without
// a folder of its own, the user's files are read from (and never written to) the data folder.
#pragma once

#include <ctime>
#include <string>

#include "CandidatePaneTexts.h"
#include "EngineHost.h"

class QueryHost : public EngineHost {
  public:
    explicit QueryHost(std::string dataFolder, std::string userFolder = {})
        : m_dataFolder(std::move(dataFolder)), m_userFolder(std::move(userFolder)) {}

    void ShowStatusText(const char*) override {}
    bool IsStatusPaneVisible() override { return false; }
    void HideStatusPane() override {}
    void LayoutInputPane(int) override {}
    int LayoutCandidatePanes(const char*, int, int, int, int) override { return 0; }
    void RepaintChoicePanes() override {}
    void ShowForecastPane(int) override {}
    CandidatePaneTexts& PaneTexts() override { return m_paneTexts; }
    void ClearPaneColumnWidths() override {}
    int HandleSymbolPaneKey(int, int, int, int) override { return 0; }
    bool IsDialogOpen() override { return false; }
    void PostCommand(int) override {}
    void PostCharToWindow(FocusWindow, int, int) override {}
    void WriteImeEmit(int) override {}
    void WriteImeStr(const char*, int) override {}
    void WriteImeRetVal(int) override {}
    void WriteImeInputMode(int) override {}
    void SendKeyInput(int, int, uint32_t) override {}
    AString TranslateUiText(const char* text) override { return AString(text); }
    AString FormatUIStringV(const char* format, int, va_list) override { return AString(format); }
    int ChnMessageBox(const char*, int) override { return 0; }
    int ChnMessageBoxFmtV(const char*, int, int, va_list) override { return 0; }
    const char* GetAltIHint() override { return ""; }
    const char* GetRepeatHint() override { return ""; }
    const char* GetRevertHint() override { return ""; }
    int ClassifyNavKey(int) override { return 0; }
    void Trace(const char* text) override { m_lastTrace = text; }
    bool IsKeyHeld(int) override { return false; }
    int64_t NowSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    void Beep() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    AString DataFolder() override { return AString(m_dataFolder.c_str()); }
    AString UserFolder() override {
        return AString((m_userFolder.empty() ? m_dataFolder : m_userFolder).c_str());
    }
    int ProcessId() override { return 0; }
    // The query never changes the data folder's files.
    int ClearReadOnly(const char*, int, int) override { return 0; }
    void MakeFileWritable(const char*) override {}
    int ForceDeleteFile(const char*) override { return -1; }

    const std::string& LastTrace() const { return m_lastTrace; }

  private:
    std::string m_dataFolder;
    std::string m_userFolder;  // ending in a separator; empty for none
    std::string m_lastTrace;
    CandidatePaneTexts m_paneTexts;
};
