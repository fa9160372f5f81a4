/*
 * Checks the bar's command rules as plain functions, with no window. FindCommand maps a whole
 * wParam to an entry. CommandRunsNow decides from that entry, the mode and an open dialog whether
 * the command runs, and the entry's after bits say what follows its handler. The smaller helpers
 * cover the traditional-output toggle, capital numerals, the guide and tutorial paths, and how a
 * change in the input options decides what the engine must redo.
 */
#include "CommandRules.h"

#include <gtest/gtest.h>

#include "CommandIds.h"
#include "InputOptions.h"

namespace {

TEST(CommandRules, CommandsRunByModeAndOpenDialog) {
    struct Case {
        const char* name;
        uintptr_t wParam;
        bool western;
        bool dialogOpen;
        bool runs;
    };
    // Western mode blocks full size and punctuation. The Chinese-mode command runs only from
    // Western mode. An open dialog blocks the options, preferences and saying search, but not
    // find-by-parts or the mode toggle.
    const Case cases[] = {
        {"full size in Chinese mode", ID_FULL_SIZE, false, false, true},
        {"full size in Western mode", ID_FULL_SIZE, true, false, false},
        {"punctuation in Western mode", ID_CHN_PUNCT_MARK, true, false, false},
        {"Chinese mode from Chinese mode", ID_CHINESE_MODE, false, false, false},
        {"Chinese mode from Western mode", ID_CHINESE_MODE, true, false, true},
        {"input options during a dialog", ID_INPUT_OPTIONS, false, true, false},
        {"interface preferences during a dialog", ID_INTERFACE_PREFS, false, true, false},
        {"saying search during a dialog", ID_FIND_SAYING, false, true, false},
        {"find by parts guards itself later", ID_FIND_BY_PARTS, false, true, true},
        {"mode toggle during a dialog", ID_TOGGLE_INPUT_MODE, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandEntry* entry = FindCommand(c.wParam);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(c.runs, CommandRunsNow(*entry, c.western, c.dialogOpen));
    }
}

TEST(CommandRules, TheWholeWParamNamesTheCommand) {
    // A nonzero high word or an unknown id finds no entry. Forecast word is found, but its after
    // is 0, which fits it changing nothing in the bar.
    EXPECT_EQ(nullptr, FindCommand((1u << 16) | ID_TOGGLE_INPUT_MODE));
    EXPECT_EQ(nullptr, FindCommand(12345));
    ASSERT_NE(nullptr, FindCommand(ID_FORECAST_WORD));
    EXPECT_EQ(CommandAction::ForecastWord, FindCommand(ID_FORECAST_WORD)->action);
    EXPECT_EQ(0, FindCommand(ID_FORECAST_WORD)->after);
}

TEST(CommandRules, WhatFollowsTheHandlers) {
    struct Case {
        int id;
        uint8_t after;
    };
    using namespace CommandAfter;
    // After is a set of bits: the toggle and Chinese numbers need all three, punctuation has no
    // length clear, and shutdown needs none.
    const Case cases[] = {
        {ID_TOGGLE_INPUT_MODE, MenuChecks | Repaint | ClearEnlen},
        {ID_CHINESE_NUMBER, MenuChecks | Repaint | ClearEnlen},
        {ID_CHN_PUNCT_MARK, MenuChecks | Repaint},
        {ID_CLEAR_INPUT, ClearEnlen},
        {ID_HIDE_TOOLBAR, ClearEnlen},
        {ID_ADD_SPACE, MenuChecks},
        {ID_UI_TRADITIONAL, MenuChecks},
        {ID_SHUTDOWN, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(nullptr, FindCommand(c.id));
        EXPECT_EQ(c.after, FindCommand(c.id)->after);
    }
}

TEST(CommandRules, TraditionalToggleFollowsTheInterfaceOnlyWhenChinese) {
    struct Case {
        int32_t fanTi;
        int32_t chnUi;
        TraditionalToggle want;
    };
    // FanTi always flips and the status text follows the new value. ChnUI moves only when it is
    // nonzero: 2 becomes 1, 1 becomes 2, and 0 stays 0.
    const Case cases[] = {
        {0, 0, {1, 0, "Traditional Chinese Input"}},
        {1, 0, {0, 0, "Simplified Chinese Input"}},
        {0, 1, {1, 2, "Traditional Chinese Input"}},
        {1, 2, {0, 1, "Simplified Chinese Input"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fanTi << " " << c.chnUi);
        const TraditionalToggle got = ToggleTraditionalOutput(c.fanTi, c.chnUi);
        EXPECT_EQ(c.want.fanTi, got.fanTi);
        EXPECT_EQ(c.want.chnUi, got.chnUi);
        EXPECT_STREQ(c.want.statusText, got.statusText);
    }
}

TEST(CommandRules, CapitalNumeralsClearThePlainOnesWhenTurnedOn) {
    // Turning on returns true, sets mode[1] and clears mode[0], with a non-empty tip. Turning off
    // returns false, clears mode[1] and leaves mode[0], with an empty tip.
    int mode[2] = {1, 0};
    EXPECT_TRUE(ToggleCapitalNumerals(mode));
    EXPECT_EQ(0, mode[0]);
    EXPECT_EQ(1, mode[1]);
    EXPECT_STRNE("", CapitalNumeralTip(true));
    mode[0] = 1;
    EXPECT_FALSE(ToggleCapitalNumerals(mode));
    EXPECT_EQ(1, mode[0]);
    EXPECT_EQ(0, mode[1]);
    EXPECT_STREQ("", CapitalNumeralTip(false));
}

TEST(CommandRules, GuideAndTutorialPaths) {
    // The guide path is the folder, the help file, "::" and a topic name with the language suffix
    // before ".htm". The tutorial line quotes the program path and adds -EN for 0 or -CN for 2.
    EXPECT_EQ("C:\\z\\ZeltaInputEngineGuide.chm::zltguide.htm", GuideTopicPath("C:\\z\\", ""));
    EXPECT_EQ("C:\\z\\ZeltaInputEngineGuide.chm::zltguide_de.htm",
              GuideTopicPath("C:\\z\\", "_de"));
    EXPECT_EQ("\"C:\\z\\Tavorin.exe\" -EN", TutorialCommandLine("C:\\z\\", 0));
    EXPECT_EQ("\"C:\\z\\Tavorin.exe\" -CN", TutorialCommandLine("C:\\z\\", 2));
    // A folder with a space stays one quoted program path.
    EXPECT_EQ("\"C:\\My Tools\\Tavorin.exe\" -EN", TutorialCommandLine("C:\\My Tools\\", 0));
    EXPECT_EQ("C:\\My Tools\\Tavorin.exe", TutorialProgramPath("C:\\My Tools\\"));
}

TEST(CommandRules, InputOptionsChangesThatReachTheEngine) {
    ImeSettings before;
    before[ImeIndex::ExcludeLevel] = kExcludeLevelMedium;
    before[ImeIndex::ShuangPinScheme] = 3;
    struct Case {
        const char* name;
        void (*change)(InputOptionsValues&);
        bool resetInput;
        bool reloadOrder;
    };
    // From a medium exclude level and scheme 3: the floating prompt or ShuangPin resets the input,
    // and the order choice or a fuzzy pair reloads the character order. A scheme change while
    // ShuangPin is off, the tip, or no change does neither.
    const Case cases[] = {
        {"nothing", [](InputOptionsValues&) {}, false, false},
        {"floating prompt", [](InputOptionsValues& v) { v.floatPrompt = 1; }, true, false},
        {"ShuangPin", [](InputOptionsValues& v) { v.shuangPin = 1; }, true, false},
        {"order choice", [](InputOptionsValues& v) { v.orderChoice = 2; }, false, true},
        {"fuzzy pair", [](InputOptionsValues& v) { v.an = 1; }, false, true},
        {"scheme while ShuangPin is off", [](InputOptionsValues& v) { v.scheme = 1; }, false,
         false},
        {"tip", [](InputOptionsValues& v) { v.showTip = 1; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputOptionsValues values = InputOptionsFromSettings(before);
        c.change(values);
        const InputOptionsEffects effects = CompareInputOptions(before, values);
        EXPECT_EQ(c.resetInput, effects.resetInput);
        EXPECT_EQ(c.reloadOrder, effects.reloadCharOrder);
    }
}

TEST(CommandRules, TakingOverKeepsTheSchemeWhileShuangPinIsOff) {
    ImeSettings settings;
    settings[ImeIndex::ShuangPinScheme] = 3;
    InputOptionsValues values = InputOptionsFromSettings(settings);
    values.scheme = 1;
    values.excludeLevelIndex = 2;
    // While ShuangPin is off the scheme is not taken and stays 3; the exclude-level index 2
    // becomes kExcludeLevelLoose. Once ShuangPin is on, the scheme is taken.
    TakeOverInputOptions(values, settings);
    EXPECT_EQ(3, settings[ImeIndex::ShuangPinScheme]);
    EXPECT_EQ(kExcludeLevelLoose, settings[ImeIndex::ExcludeLevel]);
    EXPECT_EQ(1, settings[ImeIndex::ShowTipOnStatusbar]);
    values.shuangPin = 1;
    TakeOverInputOptions(values, settings);
    EXPECT_EQ(1, settings[ImeIndex::ShuangPinScheme]);
}

}  // namespace
