// Start-up refuses quietly (no user, the system account, a second server, a running bar, a
// failed COM or class set-up); every refusal still passes through ExitInstance, which then
// saves nothing: the settings were never read and the engine never loaded.
#include "MdiApp_win.h"

#include <ole2.h>
#include <shlwapi.h>

#include <ctime>

#include "BarMessages_win.h"

#include "ChnChars.h"
#include "ControlBar_win.h"
#include "DetailFiles.h"
#include "ExchangeLink_win.h"
#include "LifecycleRules.h"
#include "MainFrame_win.h"
#include "MsgBoxLayout.h"
#include "MsgBox_win.h"
#include "Panes_win.h"
#include "PathFiles.h"
#include "SeparatorKeys.h"
#include "ServerEngineHost_win.h"
#include "ServerEnvironment_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "Splash_win.h"
#include "StaleInput.h"
#include "UiTranslate.h"
#include "WordBaseBackups.h"

namespace {

constexpr char kInstanceMutexName[] = "ZeltaOneInstanceLocker";
constexpr char kUiLanguageFileName[] = "vendrasi.ini";
constexpr DWORD kUserNameSize = 256;
// How long a second start waits for the running bar to take the show command: a server that
// hangs must not hang every later start with it.
constexpr UINT kRunningBarAnswerMs = 2000;

CMdiApp* g_app = nullptr;

bool IsAllowedUser() {
    char name[kUserNameSize] = {};
    DWORD size = kUserNameSize;
    return GetUserNameA(name, &size) && !IsRefusedUserName(name);
}

int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

CMdiApp& TheApp() {
    return *g_app;
}

CMdiApp* CurrentApp() {
    return g_app;
}

CMdiApp::CMdiApp() {
    g_app = this;
    g_osVersion = ReadOsVersion();
}

CMdiApp::~CMdiApp() {
    g_app = nullptr;
}

BOOL CMdiApp::InitInstance() {
    if (!IsAllowedUser()) {
        return FALSE;
    }
    if (!TakeOneInstanceLock()) {
        // A server runs already: a second start is how a person gets its hidden bar back.
        ActivateRunningServer();
        return FALSE;
    }
    m_isRunning = true;
    CreateSplashWnd(Instance());
    if (!InitServerFolders(Instance(), g_folders.server, g_folders.user)) {
        DestroySplashWnd();
        return FALSE;
    }
    g_folders.data = g_folders.server;
    SetUpLanguageAndSettingsPaths();
    if (!ActivateRunningServer()) {
        DestroySplashWnd();
        return FALSE;
    }
    // Only this user's server writes detail files there, and it was not running.
    RemoveStaleDetailFiles(g_folders.user);
    if (!StartWindowsAndEngine()) {
        DestroySplashWnd();
        return FALSE;
    }
    // The start-up window stays until the dictionaries are loaded (FinishStart).
    RunMessageLoop();
    m_isRunning = false;
    return TRUE;
}

bool CMdiApp::TakeOneInstanceLock() {
    m_instanceMutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    if (m_instanceMutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS) {
        return true;
    }
    if (m_instanceMutex != nullptr) {
        // Not ours to release: another server holds it. Only our handle goes.
        CloseHandle(m_instanceMutex);
        m_instanceMutex = nullptr;
    }
    return false;
}

void CMdiApp::SetUpLanguageAndSettingsPaths() {
    g_systemLanguage = ReadSystemLanguage();
    const std::string uiLanguagePath = g_folders.data + kUiLanguageFileName;
    m_settingsPath = g_folders.user + kSettingsFileName;
    const bool settingsExist = PathExists(m_settingsPath);
    const int forced = settingsExist ? -1 : ReadForcedUiLanguage(ProfileFile(uiLanguagePath));
    const StartLanguages languages =
        ChooseStartLanguages(g_systemLanguage.langId, settingsExist, forced);
    g_systemLanguage.defaultWesternLanguage = languages.defaultWestern;
    m_forcedLanguage = languages.forced;
}

bool CMdiApp::ActivateRunningServer() {
    const std::wstring className(std::begin(kServerWindowClass), std::end(kServerWindowClass) - 1);
    HWND runningBar = FindWindowW(className.c_str(), nullptr);
    if (runningBar == nullptr) {
        return true;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(runningBar, WM_COMMAND, ID_SHOW_TOOLBAR, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                        kRunningBarAnswerMs, &answer);
    return false;
}

bool CMdiApp::StartWindowsAndEngine() {
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    m_isOleReady = SUCCEEDED(OleInitialize(nullptr));
    if (!m_isOleReady || !RegisterPaneClasses(Instance())) {
        return false;
    }
    ReadSettings();
    CreateStatusPane();
    // Without its bar the server has no window to talk to: it ends (releasing the
    // one-instance lock) rather than run on unseen, blocking every later start.
    HWND bar = CreateControlBar(Instance());
    if (bar == nullptr) {
        return false;
    }
    m_mainFrame = std::make_unique<CMainFrame>();
    m_mainFrame->Attach(bar);
    InitImeDat(0);
    CreatePaneFonts(1);
    UpdateMenuChecks();
    CreateTipPane();
    g_engineHost = std::make_unique<ServerEngineHost>();
    g_engine = std::make_unique<CChnChars>(*g_engineHost, g_imeSettings);
    // The English cache is written, so it lives with the server's other written files.
    g_engine->SetCacheFolder(g_folders.user.c_str());
    g_engine->Init();
    StartDictionaryLoad(bar);
    ShowControlBar();
    return true;
}

void CMdiApp::StartDictionaryLoad(HWND bar) {
    // The first start makes the user's word base from the shipped one; the factory backup
    // keeps the shipped one for the user from then on.
    const bool isFirstStart = !HoldsEveryWordBaseFile(BackupFilesIn(g_folders.user));
    // The bar answers while the dictionaries load: nothing on this thread touches the engine
    // until FinishStart has waited for the load (the bar's window procedure sees to that).
    m_dictionaryLoad = std::thread([bar, isFirstStart] {
        g_engine->LoadDictionaries();
        if (isFirstStart) {
            MakeFactoryBackup(g_folders.data, g_folders.user);
        }
        PostMessageW(bar, kEngineLoadedMessage, 0, 0);
    });
}

void CMdiApp::FinishStart() {
    if (!m_dictionaryLoad.joinable()) {
        return;
    }
    m_dictionaryLoad.join();
    SetTraditionalUiConverter(&CDictTop::Big5Converter);
    CreateInputPanes(Instance(), g_barWindow);
    UpdateMenuChecks();
    SetTrayIcon(1);
    m_isStarted = true;
    // While it shows, the text service takes the server for one starting and leaves the keys
    // to the application: a key sent before would wait here for the load, past the time the
    // service waits for an answer, and reach the engine late as input nobody sees.
    DestroySplashWnd();
    // A key message may have waited here: the notices come after it, never inside it.
    PostMessageW(g_barWindow, kStartNoticesMessage, 0, 0);
}

void CMdiApp::ShowStartNotices() {
    if (!m_isStarted) {
        return;
    }
    if (!m_areNoticesShown) {
        m_areNoticesShown = true;
        if (g_engine->HoldsAnyDictionary() && !g_engine->LoadReport().Problems().empty()) {
            // One line per refused file: a long list goes on in a further box rather than
            // being cut at the box's last line.
            const std::string report = g_engine->LoadReport().MessageText();
            for (const std::string& box : SplitMessageIntoBoxes(report)) {
                ChnMessageBox(box.c_str(), kMsgBoxOk, 1);
            }
        }
    }
    // Also what another thread held after the start.
    g_engineHost->ShowHeldNotices();
}

void CMdiApp::ReadSettings() {
    SettingsEnvironment environment;
    environment.workArea = ScreenWorkArea();
    environment.isNt5OrLater = g_osVersion.isNt5OrLater;
    environment.defaultWesternLanguage = g_systemLanguage.defaultWesternLanguage;
    environment.forcedLanguage = m_forcedLanguage;
    environment.dataFolder = AString(g_folders.data.c_str());
    // Before the first save there is no file: its keys are not looked for one by one (each
    // look asks the system for the file again), and the bar answers sooner.
    environment.isFileMissing = !PathExists(m_settingsPath);
    m_settings.emplace(ProfileFile(m_settingsPath));
    // Load also forces Chinese input mode, the tip on the status pane and engine option 11.
    m_settings->Load(environment, g_imeSettings, g_uiSettings);
}

void CMdiApp::RunMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // -1 is an error of the call itself: retrying would spin, so the loop ends.
        if (got == 0 || got == -1 || message.message == WM_QUIT ||
            message.message == WM_ENDSESSION) {
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int CMdiApp::SaveSettings() {
    if (m_settings) {
        m_settings->Save(g_imeSettings, g_uiSettings);
    }
    return 1;
}

void CMdiApp::SaveBarPosition() {
    RECT bar = {};
    if (g_barWindow != nullptr && GetWindowRect(g_barWindow, &bar) && m_settings) {
        m_settings->SaveBarPosition(bar.left, bar.top);
    }
}

int CMdiApp::ClearStaleInput() {
    if (g_engine != nullptr &&
        IsStaleInput(g_engine->m_keysSnapshot, g_engine->m_keys, g_engine->m_snapshotTime,
                     NowSeconds(), g_separatorKeys)) {
        g_engine->ResetInput(1, 0, 0);
    }
    return 1;
}

int CMdiApp::ExitInstance() {
    m_isRunning = false;
    FinishStart();  // an end during the load still waits for it and saves as after any start
    SaveOnExit();
    DestroyWindows();
    RemoveDetailFiles();
    if (m_instanceMutex != nullptr) {
        ReleaseMutex(m_instanceMutex);
        CloseHandle(m_instanceMutex);
        m_instanceMutex = nullptr;
    }
    g_engine.reset();
    g_engineHost.reset();
    if (m_isOleReady) {
        OleUninitialize();
        m_isOleReady = false;
    }
    return UiApp::ExitInstance();
}

void CMdiApp::SaveOnExit() {
    // A start that failed part-way never loaded the engine: nothing of it is written back.
    if (!m_isStarted || !ShouldSaveOnExit(NowSeconds(), g_logoffSaveTime)) {
        return;
    }
    // Another program may have removed the user's folder meanwhile: what was learned and set
    // is saved into it made again, not lost.
    RestoreUserFolder(g_folders.user);
    if (g_engine != nullptr) {
        g_engine->Close();
    }
    SaveSettings();
}

void CMdiApp::DestroyWindows() {
    if (g_barWindow == nullptr) {
        DestroyStatusPane();  // made before the bar, so there even when the bar failed
        return;
    }
    DestroyInputPanes();
    SaveBarPosition();
    SetTrayIcon(0);
    DestroyTipPane();
    DestroyWindow(g_barWindow);
    g_barWindow = nullptr;
    DestroyStatusPane();
    if (m_mainFrame != nullptr) {
        m_mainFrame->DestroyMenus();
        m_mainFrame->Detach();
        m_mainFrame.reset();
    }
}
