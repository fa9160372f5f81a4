// The input options that the engine and the panes read: 44 signed 32-bit values addressed
// by index, most of them stored in section "Config" of "ZeltaIME.ini" under the key whose
// name the index carries.
#pragma once

#include <cstdint>

constexpr int kImeSettingCount = 44;

enum class ImeIndex : int {
    // 0 to 2 carry nothing.
    KeyShapeClass = 3,  // engine state: shape class of the key string being converted
    EngineLoaded = 4,   // engine state: its dictionaries are loaded
    WesternMode = 5,    // 1 Western input, 0 Chinese; stored as "InputMode", never read
    ShuangPin = 6,
    ShuangPinScheme = 7,
    candidateOrderChoice = 8,
    NumberOfCandidatesShown = 9,
    PinYinSelectionNum1SameAsNum2 = 10,
    EngineOption11 = 11,  // forced to 0 at start-up, read by the candidate rebuild
    ShowTip = 12,
    ShowTipOnStatusbar = 13,
    useFloatPromptPane = 14,
    useZiCiForecast = 15,
    ExcludeLevel = 16,
    generalFuzzyMatchDegree = 17,
    UseChnPunctMark = 18,
    FullSize = 19,
    ChnUI = 20,
    FanTi = 21,
    AddSpaceInOutput = 22,
    TipNum = 23,
    ChnEnglshSwitchKey = 24,
    ChnEngSwitchKeyCtrlSpace = 25,
    Allow_uMode = 26,
    fuzziPY = 27,
    chc_fuzzy = 28,
    zhz_fuzzy = 29,
    shs_fuzzy = 30,
    lr_fuzzy = 31,
    ln_fuzzy = 32,
    in_fuzzy = 33,
    en_fuzzy = 34,
    an_fuzzy = 35,
    ChnEnglshSwitchByShiftAlpha = 36,
    PYSingleCharShowMultiRow = 37,
    PromptParallelSel = 38,
    CurSymbolPage = 39,
    FourthRdoBtnPageNumber = 40,
    InputSymbolOnlyUseMouse = 41,
    InputSymbolPairwise = 42,
    CloseSymbolWndAfterInput = 43,
};

struct ImeSettings {
    int32_t values[kImeSettingCount] = {};

    int32_t& operator[](ImeIndex index) { return values[static_cast<int>(index)]; }
    int32_t operator[](ImeIndex index) const { return values[static_cast<int>(index)]; }
};
