// The application object of the server ZLTd: one instance per logon, start-up in its fixed
// order, the server's own message loop, and the exit with its final saves.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "SettingsFile.h"
#include "UiApp.h"

class CMainFrame;

class CMdiApp : public UiApp {
  public:
    CMdiApp();
    ~CMdiApp() override;

    // Writes every setting of section "Config"; nothing before the settings were read.
    int SaveSettings();
    // Writes the bar's place to section "TOPFRAME"; nothing before the settings were read.
    void SaveBarPosition();
    // Resets input left standing that holds nothing to convert (the bar's timer calls it).
    int ClearStaleInput();
    bool IsRunning() const { return m_isRunning; }
    // The rest of the start once the dictionaries are loaded (waiting for them when they are
    // not yet): the input panes, the tray icon, the menu's checks. Nothing when done already
    // or when no load was started.
    void FinishStart();
    // The note on refused data files once, and the notices held until now (while starting, or
    // on another thread).
    void ShowStartNotices();

  protected:
    BOOL InitInstance() override;
    int ExitInstance() override;

  private:
    bool TakeOneInstanceLock();
    void SetUpLanguageAndSettingsPaths();
    bool ActivateRunningServer();
    // Up to the bar shown, with the dictionaries loading on a thread of their own.
    bool StartWindowsAndEngine();
    void StartDictionaryLoad(HWND bar);
    void ReadSettings();
    void RunMessageLoop();
    void SaveOnExit();
    void DestroyWindows();

    std::unique_ptr<CMainFrame> m_mainFrame;
    bool m_isRunning = false;
    bool m_isStarted = false;  // windows and engine all made: the exit saves
    bool m_areNoticesShown = false;
    std::thread m_dictionaryLoad;
    std::string m_settingsPath;
    std::optional<SettingsFile> m_settings;
    HANDLE m_instanceMutex = nullptr;
    bool m_isOleReady = false;
    int m_forcedLanguage = -1;
};

CMdiApp& TheApp();
// The application object, or null outside the program (the Windows tests drive the windows
// without one).
CMdiApp* CurrentApp();
