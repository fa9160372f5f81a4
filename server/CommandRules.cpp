// The command table of the control bar and the setting changes of its handlers.
#include "CommandRules.h"

#include <iterator>

#include "CommandIds.h"
#include "InputOptions.h"

namespace {

using A = CommandAction;
using M = CommandMode;
// These bits fill each entry's `after` field; for example kChecksRepaint | kEnlen is 1 | 2 | 4 =
// 7, which asks for menu checks, a repaint and clearing Enlen.
constexpr uint8_t kChecks = CommandAfter::MenuChecks;
constexpr uint8_t kChecksRepaint = CommandAfter::MenuChecks | CommandAfter::Repaint;
constexpr uint8_t kEnlen = CommandAfter::ClearEnlen;

// FindCommand scans this table from the top and returns the first entry whose id matches, so a
// repeated id would hide every later entry with that id. Three entries are guarded: the input
// options, the interface preferences and the saying search. Mode limits apply to three more:
// Chinese punctuation and full size run only in Chinese mode, and the Chinese-mode command runs
// only in Western mode.
constexpr CommandEntry kCommands[] = {
    {ID_TOGGLE_INPUT_MODE, A::ToggleInputMode, M::Any, false, kChecksRepaint | kEnlen},
    {ID_APP_ABOUT, A::About, M::Any, false, 0},
    {ID_OPTIONS_MENU, A::OptionsMenu, M::Any, false, 0},
    {ID_SHOW_KEYMAP, A::ShowKeymap, M::Any, false, 0},
    {ID_REPEAT_LAST_CHAR, A::RepeatLastChar, M::Any, false, 0},
    {ID_CHINESE_NUMBER, A::ChineseNumber, M::Any, false, kChecksRepaint | kEnlen},
    {ID_TRAD_CHINESE_NUMBER, A::TraditionalNumber, M::Any, false, kChecksRepaint | kEnlen},
    {ID_CHN_PUNCT_MARK, A::ChinesePunctuation, M::ChineseOnly, false, kChecksRepaint},
    {ID_GUIDE, A::Guide, M::Any, false, 0},
    {ID_UI_ENGLISH, A::UiLanguage0, M::Any, false, kChecks},
    {ID_INPUT_MENU, A::InputMenu, M::Any, false, 0},
    {ID_CUSTOMBAR_MENU, A::CustomBarMenu, M::Any, false, 0},
    {ID_CLEAR_INPUT, A::ClearInput, M::Any, false, kEnlen},
    {ID_INPUT_OPTIONS, A::InputOptions, M::Any, true, kChecksRepaint},
    {ID_CHINESE_MODE, A::ChineseMode, M::WesternOnly, false, 0},
    {ID_TOGGLE_TRADITIONAL, A::ToggleTraditional, M::Any, false, kChecksRepaint},
    {ID_INPUT_DEMO, A::InputDemo, M::Any, false, 0},
    {ID_ALT_MINUS_KEY, A::AltMinusKey, M::Any, false, 0},
    {ID_SHOW_TOOLBAR, A::ShowToolbar, M::Any, false, kEnlen},
    {ID_HIDE_TOOLBAR, A::HideToolbar, M::Any, false, kEnlen},
    {ID_SHUTDOWN, A::Shutdown, M::Any, false, 0},
    {ID_FULL_SIZE, A::FullSize, M::ChineseOnly, false, kChecksRepaint},
    {ID_SYMBOL_INPUT, A::SymbolInput, M::Any, false, 0},
    {ID_ADD_SPACE, A::AddSpace, M::Any, false, kChecks},
    {ID_UI_SIMPLIFIED, A::UiLanguage1, M::Any, false, kChecks},
    {ID_UI_TRADITIONAL, A::UiLanguage2, M::Any, false, kChecks},
    {ID_INTERFACE_PREFS, A::InterfacePrefs, M::Any, true, 0},
    {ID_MANAGE_WORDBASE, A::ManageWordBase, M::Any, false, 0},
    {ID_QUICK_SYMBOL_HINT, A::QuickSymbolHint, M::Any, false, 0},
    {ID_FORECAST_WORD, A::ForecastWord, M::Any, false, 0},
    {ID_FIND_SAYING, A::FindSaying, M::Any, true, 0},
    {ID_WORDBASE_KEY, A::WordBaseKey, M::Any, false, 0},
    {ID_FIND_BY_PARTS, A::FindByParts, M::Any, false, 0},
};

// GBK of "请敲数字键.字母 O 输 Ｏ；数字 0 输 十。"
constexpr char kCapitalNumeralTip[] =
    "\xC7\xEB\xC7\xC3\xCA\xFD\xD7\xD6\xBC\xFC.\xD7\xD6\xC4\xB8 O \xCA\xE4 \xA3\xCF\xA3\xBB"
    "\xCA\xFD\xD7\xD6 0 \xCA\xE4 \xCA\xAE\xA1\xA3";

// These are the settings whose change makes CompareInputOptions set reloadCharOrder.
constexpr ImeIndex kCharOrderSettings[] = {
    ImeIndex::candidateOrderChoice, ImeIndex::fuzziPY,   ImeIndex::chc_fuzzy,
    ImeIndex::zhz_fuzzy,            ImeIndex::shs_fuzzy, ImeIndex::lr_fuzzy,
    ImeIndex::ln_fuzzy,             ImeIndex::in_fuzzy,  ImeIndex::en_fuzzy,
    ImeIndex::an_fuzzy,
};

}  // namespace

// The loop is linear and the result points into the static table, so it stays valid for the whole
// run.
const CommandEntry* FindCommand(uintptr_t wParam) {
    for (const CommandEntry& entry : kCommands) {
        if (wParam == static_cast<uintptr_t>(entry.id)) {
            return &entry;
        }
    }
    return nullptr;
}

// The dialog guard is checked before the mode, so a guarded command is dropped while a dialog runs
// in any mode. For example, a ChineseOnly entry with western true gives false, and an Any entry
// reaches the final true.
bool CommandRunsNow(const CommandEntry& entry, bool western, bool dialogOpen) {
    if (entry.guarded && dialogOpen) {
        return false;
    }
    switch (entry.mode) {
        case CommandMode::ChineseOnly:
            return !western;
        case CommandMode::WesternOnly:
            return western;
        case CommandMode::Any:
            break;
    }
    return true;
}

// Example: fanTi 0 with chnUi 1 gives fanTi 1, chnUi 2 and "Traditional Chinese Input". fanTi 1
// with chnUi 2 gives fanTi 0, chnUi 1 and the simplified text. chnUi 0 stays 0 in both directions.
TraditionalToggle ToggleTraditionalOutput(int32_t fanTi, int32_t chnUi) {
    const bool traditional = fanTi == 0;
    TraditionalToggle toggle;
    toggle.fanTi = traditional ? 1 : 0;
    toggle.chnUi = chnUi == 0 ? 0 : (traditional ? 2 : 1);
    toggle.statusText = traditional ? "Traditional Chinese Input" : "Simplified Chinese Input";
    return toggle;
}

// Only the capital flag flips. Turning it on clears the plain flag, so the two flags are never on
// together after this call. Examples: {1,0} becomes {0,1} and returns true; {0,1} becomes {0,0}
// and returns false.
bool ToggleCapitalNumerals(int uMode[2]) {
    uMode[1] = uMode[1] != 0 ? 0 : 1;
    if (uMode[1] != 0) {
        uMode[0] = 0;
        return true;
    }
    return false;
}

// The result is static storage, so the caller neither frees it nor outlives it.
const char* CapitalNumeralTip(bool on) {
    return on ? kCapitalNumeralTip : "";
}

// This is plain concatenation with nothing added between the parts, so dataFolder must already end
// in a separator. An empty suffix gives "...::zltguide.htm".
std::string GuideTopicPath(const std::string& dataFolder, const std::string& languageSuffix) {
    return dataFolder + "ZeltaInputEngineGuide.chm::zltguide" + languageSuffix + ".htm";
}

std::string TutorialProgramPath(const std::string& serverFolder) {
    return serverFolder + "Tavorin.exe";
}

// A chnUi of 0 gives "-EN"; any other value gives "-CN".
std::string TutorialCommandLine(const std::string& serverFolder, int32_t chnUi) {
    return "\"" + TutorialProgramPath(serverFolder) + "\" -" + (chnUi == 0 ? "EN" : "CN");
}

// The values are taken over into a copy, so `before` is left untouched and can be compared field
// by field. Once the OR in the loop turns true it stays true.
InputOptionsEffects CompareInputOptions(const ImeSettings& before,
                                        const InputOptionsValues& after) {
    ImeSettings taken = before;
    TakeOverInputOptions(after, taken);
    InputOptionsEffects effects;
    effects.resetInput =
        taken[ImeIndex::useFloatPromptPane] != before[ImeIndex::useFloatPromptPane] ||
        taken[ImeIndex::ShuangPin] != before[ImeIndex::ShuangPin];
    for (ImeIndex index : kCharOrderSettings) {
        effects.reloadCharOrder = effects.reloadCharOrder || taken[index] != before[index];
    }
    return effects;
}

// The scheme is read before StoreInputOptions overwrites it and is put back when ShuangPin is off.
// The stored scheme therefore survives whatever the dialog held for it. ShowTipOnStatusbar is set
// to 1 whatever the dialog chose.
void TakeOverInputOptions(const InputOptionsValues& values, ImeSettings& settings) {
    const int32_t scheme = settings[ImeIndex::ShuangPinScheme];
    StoreInputOptions(values, settings);
    if (values.shuangPin == 0) {
        settings[ImeIndex::ShuangPinScheme] = scheme;
    }
    settings[ImeIndex::ShowTipOnStatusbar] = 1;
}
