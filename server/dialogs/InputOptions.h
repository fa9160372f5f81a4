// The values of the input options dialog, apart from its window: filled from the settings,
// checked on OK and taken back into the settings.
#pragma once

#include <cstdint>

#include "ImeSettings.h"

constexpr int kMinCandidatesShown = 2;
constexpr int kMaxCandidatesShown = 10;
// The exclusion levels behind the three choices of the dialog.
constexpr int32_t kExcludeLevelStrict = 1000;
constexpr int32_t kExcludeLevelMedium = 1500;
constexpr int32_t kExcludeLevelLoose = 10000;

struct InputOptionsValues {
    int digit1As2 = 0;
    int orderChoice = 0;
    int shuangPin = 0;
    int scheme = 0;
    int fuzzy = 0;
    int zhz = 0;
    int chc = 0;
    int shs = 0;
    int lr = 0;
    int ln = 0;
    int an = 0;
    int en = 0;
    int in = 0;
    int multiRow = 0;
    int shiftLetterSwitch = 0;
    int ctrlSpace = 0;
    int fuzzyDegree = 0;
    int floatPrompt = 0;
    int layout = 0;  // 0 parallel, 1 vertical
    int showTip = 0;
    int forecast = 0;
    int excludeLevelIndex = 0;
};

InputOptionsValues InputOptionsFromSettings(const ImeSettings& settings);
// Takes every value back; the exclusion level from its index.
void StoreInputOptions(const InputOptionsValues& values, ImeSettings& settings);

int ExcludeLevelIndex(int32_t level);
int32_t ExcludeLevelFromIndex(int index);

// The selection of the candidate-count list ("2" to "10") for a setting, kept in the list.
int CandidateCountSelection(int32_t shown);
int32_t CandidateCountFromSelection(int selection);

// Fuzzy pinyin is useless without a pair to apply: OK is refused then.
bool HasFuzzyPairWhenFuzzy(const InputOptionsValues& values);
