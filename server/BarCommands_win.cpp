// The bar's command handlers. The table of CommandRules decides which handler runs, in which
// input mode and whether an open dialog drops it; this file carries the handlers out.
#include "BarCommands_win.h"

#include <htmlhelp.h>

#include <string>

#include "AboutDlg_win.h"
#include "BarPanes_win.h"
#include "ChnChars.h"
#include "CikuManageDlg_win.h"
#include "CommandIds.h"
#include "CommandRules.h"
#include "ControlBar_win.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "FindByPartsDlg_win.h"
#include "FindSayingDlg_win.h"
#include "InputOptDlg_win.h"
#include "KeyMessageRules.h"
#include "MainFrame_win.h"
#include "MdiApp_win.h"
#include "MsgBox_win.h"
#include "PaneGdiSet.h"
#include "PaneState_win.h"
#include "Panes_win.h"
#include "SeparatorKeys.h"
#include "ServerState_win.h"
#include "SettingsFile.h"
#include "ShowKeymap_win.h"
#include "SysOpt_win.h"
#include "SystemLibrary_win.h"
#include "UiTranslate.h"

namespace {

constexpr char kShutdownQuestion[] =
    "Are you sure to shutdown Zelta IME Server? If yes, please unselect Zelta IME on system "
    "language bar.";
constexpr char kQuickSymbolHint[] = "Please type v as first letter.";
constexpr char kKeymapStatus[] = "Tone/Stroke Keys Distribution";
// An older platform needs a moment before the dialog after the bar took the foreground.
constexpr DWORD kNonNtForegroundDelayMs = 130;

// The settings hold ints, and any nonzero value means on.
bool IsWestern() {
    return g_imeSettings[ImeIndex::WesternMode] != 0;
}

void RepaintBar() {
    if (g_barWindow != nullptr) {
        InvalidateRect(g_barWindow, nullptr, TRUE);
    }
}

// Every engine call in these handlers is guarded against a null g_engine, so with no engine only
// the other steps of a command take effect.
void ResetEngineInput() {
    if (g_engine != nullptr) {
        g_engine->ResetInput(1, 0, 0);
    }
}

bool IsChineseUi() {
    return g_imeSettings[ImeIndex::ChnUI] != 0;
}

// A menu item's text in the interface language, as GBK.
AString InUiLanguage(const char* text) {
    // The text is translated only when the Chinese interface is on; otherwise the English literal
    // is wrapped as it stands.
    return IsChineseUi() ? TranslateUiText(g_uiSettings.language, text, 1) : AString(text);
}

void SaveSettingsIfRunning() {
    if (CMdiApp* app = CurrentApp()) {
        app->SaveSettings();
    }
}

// Any nonzero value becomes 0 and 0 becomes 1, so a stored 2 flips to 0.
void FlipSetting(ImeIndex index) {
    g_imeSettings[index] = g_imeSettings[index] != 0 ? 0 : 1;
}

void OnClearInput() {
    ResetEngineInput();
}

// ToggleTraditionalOutput may also change the interface flag. Only then is the interface language
// switched, and the status text is translated afterwards so it comes out in the new language.
void OnToggleTraditional() {
    const TraditionalToggle toggle =
        ToggleTraditionalOutput(g_imeSettings[ImeIndex::FanTi], g_imeSettings[ImeIndex::ChnUI]);
    g_imeSettings[ImeIndex::FanTi] = toggle.fanTi;
    if (toggle.chnUi != g_imeSettings[ImeIndex::ChnUI]) {
        // In memory only: the file keeps the language the user chose.
        g_imeSettings[ImeIndex::ChnUI] = toggle.chnUi;
        SetUiLanguage(g_uiSettings.language, toggle.chnUi);
    }
    // Measured in the language it is painted in: the pane keeps this size.
    ShowStatusText(InUiLanguage(toggle.statusText));
}

void OnChineseNumber() {
    if (g_engine != nullptr) {
        g_engine->ToggleDigitMode();
    }
}

// Nothing happens in Western mode. When capital numerals come on, pending input is reset and the
// last choice cleared. The tip is stored on the engine and then shown.
void OnTraditionalNumber() {
    if (IsWestern() || g_engine == nullptr) {
        return;
    }
    const bool on = ToggleCapitalNumerals(g_engine->m_uMode);
    if (on) {
        g_engine->ResetInput(1, 0, 0);
        g_engine->m_lastChoice = MakeCandidateRecord(CAND_NONE);
    }
    g_engine->m_tip = CapitalNumeralTip(on);
    ShowStatusText(g_engine->m_tip);
}

// Unlike the traditional toggle, this choice is written to the settings file's config section as
// decimal text. The main frame's menu is rebuilt when the frame exists.
void OnUiLanguage(int language) {
    g_imeSettings[ImeIndex::ChnUI] = language;
    SetUiLanguage(g_uiSettings.language, language);
    const std::string path = g_folders.user + kSettingsFileName;
    WritePrivateProfileStringA(kConfigSection, "ChnUI", std::to_string(language).c_str(),
                               path.c_str());
    if (MainFrame() != nullptr) {
        MainFrame()->RebuildMenu();
    }
}

// The help viewer is loaded only when asked for: a missing viewer or file is not reported.
void OnGuide() {
    // The topic of the interface language in use: "_en", "_b5", ... or none for Simplified.
    const std::string suffix = static_cast<const char*>(
        UiLanguageSuffix(g_uiSettings.language, g_uiSettings.language.effectiveLanguage));
    const std::string path = GuideTopicPath(g_folders.data, suffix);
    using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    // The help control is looked up at call time. When the function is not found no topic shows,
    // and pending input is still reset below.
    if (auto show = SystemFunction<HtmlHelpProc>(L"hhctrl.ocx", "HtmlHelpA")) {
        show(nullptr, path.c_str(), HH_DISPLAY_TOPIC, 0);
    }
    ResetEngineInput();
}

void OnRunTutorial() {
    // The program is named on its own as well as quoted in the command line, so no part of
    // the folder's path can be taken for another program.
    const std::string program = TutorialProgramPath(g_folders.server);
    // command.data() is passed because CreateProcessA may write into its command line buffer,
    // which must not be const.
    std::string command = TutorialCommandLine(g_folders.server, g_imeSettings[ImeIndex::ChnUI]);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        // The tutorial is not waited on, so both handles are closed at once. A failed start goes
        // unreported.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

bool IsKeymapShown() {
    HWND keymap = KeymapWindowHandle();
    return keymap != nullptr && IsWindowVisible(keymap);
}

void OnShowKeymap() {
    // The state is read before the toggle so the status text follows the change: hiding clears it,
    // and showing sets it only when the window really came up.
    const bool wasShown = IsKeymapShown();
    ToggleKeymapWindow(g_barWindow);
    if (wasShown) {
        ShowStatusText("");
    } else if (IsKeymapShown()) {
        // Made once, in the interface language of the first call.
        static const AString text = InUiLanguage(kKeymapStatus);
        ShowStatusText(text);
    }
}

void OnInputOptions() {
    InputOptionsValues values = InputOptionsFromSettings(g_imeSettings);
    ResetEngineInput();
    // On cancel the settings stay as they were, though pending input has already been reset.
    if (RunInputOptionsDialog(g_barWindow, values) != IDOK) {
        return;
    }
    // The old settings are compared with the dialog's values before TakeOverInputOptions copies
    // them in, because after the copy the difference can no longer be seen.
    const InputOptionsEffects effects = CompareInputOptions(g_imeSettings, values);
    if (effects.resetInput) {
        ResetEngineInput();
    }
    if (effects.reloadCharOrder && g_engine != nullptr) {
        // The automatic order belongs to the old settings: saved before they change.
        g_engine->SaveAutoAdjustBeforeChange();
    }
    TakeOverInputOptions(values, g_imeSettings);
    SelectSeparatorSet(g_imeSettings);
    if (effects.reloadCharOrder && g_engine != nullptr) {
        g_engine->LoadCharOrderDict();
    }
    RepositionInputPanes(0);
    if (g_engine != nullptr) {
        g_engine->UpdateForecastLoad();
        g_engine->ClearForecast(0);
    }
    SaveSettingsIfRunning();
}

int RunInterfacePreferences() {
    // The previous foreground window is remembered so it can be restored after the dialog. In
    // between, the status pane is hidden and menuUp is set to 1 in the exchange file.
    HWND previousForeground = GetForegroundWindow();
    SetForegroundWindow(g_barWindow);
    if (g_statusPane != nullptr) {
        ShowWindow(g_statusPane, SW_HIDE);
    }
    ResetEngineInput();
    WriteImeMenuUp(1);
    if (!g_osVersion.isNt) {
        Sleep(kNonNtForegroundDelayMs);
    }
    const int languageBefore = g_uiSettings.language.effectiveLanguage;
    // dialogOpen is raised only around the dialog, so RunToolDialog and CommandRunsNow see it as
    // open meanwhile.
    g_ctrlBar.dialogOpen = true;
    const INT_PTR result = RunSysPrefsDialog(g_barWindow, InputPaneGdiSet());
    g_ctrlBar.dialogOpen = false;
    if (result == IDOK) {
        const int language = g_uiSettings.language.effectiveLanguage;
        if (language != languageBefore) {
            // A Western interface language is stored as 0; any other language is stored as its own
            // number.
            g_imeSettings[ImeIndex::ChnUI] = IsWesternUiLanguage(language) ? 0 : language;
            if (MainFrame() != nullptr) {
                MainFrame()->RebuildMenu();
            }
            UpdateMenuChecks();
        }
        RepaintBar();
        SaveSettingsIfRunning();
    }
    // Input is reset and menuUp cleared whether the dialog was accepted or cancelled. The function
    // always returns 1.
    ResetEngineInput();
    WriteImeMenuUp(0);
    PostMessageW(g_barWindow, WM_NULL, 0, 0);
    if (previousForeground != nullptr) {
        SetForegroundWindow(previousForeground);
    }
    return 1;
}

void OnShutdown() {
    if (ChnMessageBox(kShutdownQuestion, kMsgBoxYesNo) == IDYES) {
        PostMessageW(g_barWindow, WM_QUIT, 0, 0);
    }
}

// Maps each table action to its handler. ForecastWord does nothing here.
void RunAction(const CommandEntry& entry, HWND bar, LPARAM lParam) {
    switch (entry.action) {
        case CommandAction::ToggleInputMode:
            OnToggleInputMode();
            break;
        case CommandAction::About:
            RunAboutBox(bar);
            break;
        case CommandAction::OptionsMenu:
            TrackBarMenu(BarMenu::Options);
            break;
        case CommandAction::ShowKeymap:
            OnShowKeymap();
            break;
        case CommandAction::RepeatLastChar:
            OnRepeatLastChar();
            break;
        case CommandAction::ChineseNumber:
            OnChineseNumber();
            break;
        case CommandAction::TraditionalNumber:
            OnTraditionalNumber();
            break;
        case CommandAction::ChinesePunctuation:
            FlipSetting(ImeIndex::UseChnPunctMark);
            break;
        case CommandAction::Guide:
            OnGuide();
            break;
        case CommandAction::UiLanguage0:
            OnUiLanguage(kUiEnglish);
            break;
        case CommandAction::UiLanguage1:
            OnUiLanguage(kUiChineseSimplified);
            break;
        case CommandAction::UiLanguage2:
            OnUiLanguage(kUiChineseTraditional);
            break;
        case CommandAction::InputMenu:
            TrackBarMenu(BarMenu::Input);
            break;
        case CommandAction::CustomBarMenu:
            TrackBarMenu(BarMenu::CustomBar);
            break;
        case CommandAction::ClearInput:
            OnClearInput();
            break;
        case CommandAction::InputOptions:
            // dialogOpen is raised around the options dialog as well, so commands arriving while
            // it runs are judged with it open.
            g_ctrlBar.dialogOpen = true;
            OnInputOptions();
            g_ctrlBar.dialogOpen = false;
            break;
        case CommandAction::ChineseMode:
            // The mode change is sent, not run directly, so it passes through RunBarCommand and
            // its table rules again as ID_TOGGLE_INPUT_MODE.
            SendMessageW(bar, WM_COMMAND, ID_TOGGLE_INPUT_MODE, 0);
            break;
        case CommandAction::ToggleTraditional:
            OnToggleTraditional();
            break;
        case CommandAction::InputDemo:
            OnRunTutorial();
            break;
        case CommandAction::AltMinusKey:
            if (g_engine != nullptr) {
                // Posted by a preserved key, not a key message: the window it was typed in
                // is looked up here, so the change never replaces text in another window. The
                // direction is the key's (Shift may be up again by now).
                g_engine->m_clientFocus = CurrentClientFocus();
                g_engine->ChangeItemOnRequest(lParam == kItemChangeReverse);
            }
            break;
        case CommandAction::ShowToolbar:
            ShowControlBar();
            break;
        case CommandAction::HideToolbar:
            HideControlBar();
            break;
        case CommandAction::Shutdown:
            OnShutdown();
            break;
        case CommandAction::FullSize:
            FlipSetting(ImeIndex::FullSize);
            break;
        case CommandAction::SymbolInput:
            // Opens or closes the symbol pane as though the period key had been pressed for it.
            HandleSymbolPaneKey(Vk::OemPeriod, 1, 0, 0);
            break;
        case CommandAction::AddSpace:
            FlipSetting(ImeIndex::AddSpaceInOutput);
            break;
        case CommandAction::InterfacePrefs:
            RunInterfacePreferences();
            break;
        case CommandAction::ManageWordBase:
            RunToolDialog(ID_MANAGE_WORDBASE, 0);
            break;
        case CommandAction::QuickSymbolHint:
            ChnMessageBox(kQuickSymbolHint, kMsgBoxOk);
            break;
        case CommandAction::ForecastWord:
            break;
        case CommandAction::FindSaying:
            g_ctrlBar.dialogOpen = true;
            RunFindSayingDialog(bar, lParam == kToolAskedByHotKey);
            g_ctrlBar.dialogOpen = false;
            break;
        case CommandAction::WordBaseKey:
            RunToolDialog(ID_WORDBASE_KEY, 0);
            break;
        case CommandAction::FindByParts:
            RunToolDialog(ID_FIND_BY_PARTS, 0);
            break;
    }
}

}  // namespace

// The mode is read before the switch. The engine then gets the new mode and the old mode, each as
// 1 for Western and 0 for Chinese.
void OnToggleInputMode() {
    const bool wasWestern = IsWestern();
    if (wasWestern) {
        SetChineseMode();
    } else {
        SetWesternMode();
    }
    if (g_engine != nullptr) {
        g_engine->OnInputModeChange(IsWestern() ? 1 : 0, wasWestern ? 1 : 0, 0);
    }
}

// Both mode setters write the exchange file's InputMode (1 Chinese, 0 Western) and the WesternMode
// setting, then notify the engine.
void SetChineseMode() {
    WriteImeInputMode(1);
    g_imeSettings[ImeIndex::WesternMode] = 0;
    if (g_engine != nullptr) {
        g_engine->OnInputModeSwitched(1, 0);
    }
}

void SetWesternMode() {
    g_imeSettings[ImeIndex::WesternMode] = 1;
    WriteImeInputMode(0);
    if (g_engine != nullptr) {
        g_engine->OnInputModeSwitched(1, 0);
    }
}

void OnRepeatLastChar() {
    if (g_engine != nullptr) {
        // The target is the window holding keyboard focus in this thread at the time of the
        // command.
        g_engine->RepeatLastChoice(reinterpret_cast<FocusWindow>(GetFocus()));
    }
}

// Returns 0 without opening anything while a dialog is already open, and 1 otherwise. Any id other
// than the two named ones opens the word base manager, ID_WORDBASE_KEY included. arg matters only
// for ID_FIND_SAYING, where nonzero means a hot key asked.
int RunToolDialog(int id, int arg) {
    if (g_ctrlBar.dialogOpen) {
        return 0;
    }
    g_ctrlBar.dialogOpen = true;
    if (id == ID_FIND_SAYING) {
        RunFindSayingDialog(g_barWindow, arg != 0);
    } else if (id == ID_FIND_BY_PARTS) {
        RunPart2ZiDialog(g_barWindow);
    } else {
        RunWordBaseManager(g_barWindow);
    }
    g_ctrlBar.dialogOpen = false;
    return 1;
}

// An unknown wParam, or a command CommandRunsNow refuses for the mode or an open dialog, does
// nothing. After the action, the entry's after flags run in a fixed order: menu checks, then
// repaint, then Enlen set to 0.
void RunBarCommand(HWND bar, WPARAM wParam, LPARAM lParam) {
    const CommandEntry* entry = FindCommand(wParam);
    if (entry == nullptr || !CommandRunsNow(*entry, IsWestern(), g_ctrlBar.dialogOpen)) {
        return;
    }
    RunAction(*entry, bar, lParam);
    if ((entry->after & CommandAfter::MenuChecks) != 0) {
        UpdateMenuChecks();
    }
    if ((entry->after & CommandAfter::Repaint) != 0) {
        RepaintBar();
    }
    if ((entry->after & CommandAfter::ClearEnlen) != 0) {
        WriteImeEnlen(0);
    }
}
