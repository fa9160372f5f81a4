// The decisions behind the bar's commands: which handler a WM_COMMAND runs, in which input
// mode, whether a running dialog blocks it and what follows it (menu checks, repaint, clearing
// "Enlen"); and the small setting changes of the handlers. Portable, tested natively.
#pragma once

#include <cstdint>
#include <string>

#include "ImeSettings.h"

struct InputOptionsValues;

enum class CommandAction {
    ToggleInputMode,
    About,
    OptionsMenu,
    ShowKeymap,
    RepeatLastChar,
    ChineseNumber,
    TraditionalNumber,
    ChinesePunctuation,
    Guide,
    UiLanguage0,
    UiLanguage1,
    UiLanguage2,
    InputMenu,
    CustomBarMenu,
    ClearInput,
    InputOptions,
    ChineseMode,
    ToggleTraditional,
    InputDemo,
    AltMinusKey,
    ShowToolbar,
    HideToolbar,
    Shutdown,
    FullSize,
    SymbolInput,
    AddSpace,
    InterfacePrefs,
    ManageWordBase,
    QuickSymbolHint,
    ForecastWord,
    FindSaying,
    WordBaseKey,
    FindByParts,
};

enum class CommandMode : uint8_t { Any, ChineseOnly, WesternOnly };

namespace CommandAfter {
constexpr uint8_t None = 0;
constexpr uint8_t MenuChecks = 1;
constexpr uint8_t Repaint = 2;
constexpr uint8_t ClearEnlen = 4;
}  // namespace CommandAfter

struct CommandEntry {
    int id;
    CommandAction action;
    CommandMode mode;
    bool guarded;   // dropped while a guarded dialog runs
    uint8_t after;  // CommandAfter bits, done after the handler in the order checks, repaint, Enlen
};

// The command whose id is the whole wParam (a nonzero high word matches none); null when none.
const CommandEntry* FindCommand(uintptr_t wParam);
// Whether the command runs now.
bool CommandRunsNow(const CommandEntry& entry, bool western, bool dialogOpen);

// Simplified/traditional output switch: the new "FanTi", "ChnUI" and the status text.
struct TraditionalToggle {
    int32_t fanTi;
    int32_t chnUi;
    const char* statusText;
};
TraditionalToggle ToggleTraditionalOutput(int32_t fanTi, int32_t chnUi);

// The capital-numeral switch over the engine's two numeral flags (plain, capital); the tip
// shown after it (GBK, empty when the switch went off). Returns true when it turned on.
bool ToggleCapitalNumerals(int uMode[2]);
const char* CapitalNumeralTip(bool on);

// "<data folder>ZeltaInputEngineGuide.chm::zltguide<suffix>.htm"; suffix empty or "_xx".
std::string GuideTopicPath(const std::string& dataFolder, const std::string& languageSuffix);
// The tutorial program "<server folder>Tavorin.exe", and its command line with that path
// quoted: "\"<server folder>Tavorin.exe\" -EN" or "-CN". Unquoted, a folder with a space
// ("C:\My Tools\") would start "C:\My.exe" instead.
std::string TutorialProgramPath(const std::string& serverFolder);
std::string TutorialCommandLine(const std::string& serverFolder, int32_t chnUi);

// What taking over the input options dialog's values asks of the engine.
struct InputOptionsEffects {
    bool resetInput = false;       // the floating prompt or ShuangPin changed
    bool reloadCharOrder = false;  // the candidate order, fuzzy pinyin or a fuzzy pair changed
};
InputOptionsEffects CompareInputOptions(const ImeSettings& before,
                                        const InputOptionsValues& after);
// Takes the accepted values over: every value of the dialog (the ShuangPin scheme only while
// ShuangPin is on), the tip goes to the status pane.
void TakeOverInputOptions(const InputOptionsValues& values, ImeSettings& settings);
