/*
 * Converts between the settings store and the dialog's value struct. Every plain value goes
 * through one table that pairs a struct member with a setting index, so reading and storing walk
 * the same rows and cannot drift apart. The exclusion level is the one value that is not copied;
 * it is mapped to and from a three-choice index. Small helpers map the candidate count to a list
 * selection and back, and apply the rule that fuzzy pinyin needs at least one pair.
 */
#include "InputOptions.h"

#include <algorithm>

namespace {

// One row per value that is a plain copy of one setting.
struct SettingField {
    // Pointer to an int member of InputOptionsValues, so one row can address any field through
    // values.*value.
    int InputOptionsValues::*value;
    ImeIndex index;
};

// A new plain option needs only a row here: both InputOptionsFromSettings and StoreInputOptions
// then pick it up.
constexpr SettingField kFields[] = {
    {&InputOptionsValues::digit1As2, ImeIndex::PinYinSelectionNum1SameAsNum2},
    {&InputOptionsValues::orderChoice, ImeIndex::candidateOrderChoice},
    {&InputOptionsValues::shuangPin, ImeIndex::ShuangPin},
    {&InputOptionsValues::scheme, ImeIndex::ShuangPinScheme},
    {&InputOptionsValues::fuzzy, ImeIndex::fuzziPY},
    {&InputOptionsValues::zhz, ImeIndex::zhz_fuzzy},
    {&InputOptionsValues::chc, ImeIndex::chc_fuzzy},
    {&InputOptionsValues::shs, ImeIndex::shs_fuzzy},
    {&InputOptionsValues::lr, ImeIndex::lr_fuzzy},
    {&InputOptionsValues::ln, ImeIndex::ln_fuzzy},
    {&InputOptionsValues::an, ImeIndex::an_fuzzy},
    {&InputOptionsValues::en, ImeIndex::en_fuzzy},
    {&InputOptionsValues::in, ImeIndex::in_fuzzy},
    {&InputOptionsValues::multiRow, ImeIndex::PYSingleCharShowMultiRow},
    {&InputOptionsValues::shiftLetterSwitch, ImeIndex::ChnEnglshSwitchByShiftAlpha},
    {&InputOptionsValues::ctrlSpace, ImeIndex::ChnEngSwitchKeyCtrlSpace},
    {&InputOptionsValues::fuzzyDegree, ImeIndex::generalFuzzyMatchDegree},
    {&InputOptionsValues::floatPrompt, ImeIndex::useFloatPromptPane},
    {&InputOptionsValues::layout, ImeIndex::PromptParallelSel},
    {&InputOptionsValues::showTip, ImeIndex::ShowTip},
    {&InputOptionsValues::forecast, ImeIndex::useZiCiForecast},
};

}  // namespace

InputOptionsValues InputOptionsFromSettings(const ImeSettings& settings) {
    InputOptionsValues values;
    for (const SettingField& field : kFields) {
        values.*field.value = settings[field.index];
    }
    // The exclusion level is stored as a raw level but shown as a choice index, so it is mapped
    // rather than copied.
    values.excludeLevelIndex = ExcludeLevelIndex(settings[ImeIndex::ExcludeLevel]);
    return values;
}

void StoreInputOptions(const InputOptionsValues& values, ImeSettings& settings) {
    for (const SettingField& field : kFields) {
        settings[field.index] = values.*field.value;
    }
    settings[ImeIndex::ExcludeLevel] = ExcludeLevelFromIndex(values.excludeLevelIndex);
}

// Only the exact strict and medium levels get their own index. Anything else, such as a stored
// 1200, falls to index 2, so storing it again writes the loose level, 10000.
int ExcludeLevelIndex(int32_t level) {
    if (level == kExcludeLevelStrict) {
        return 0;
    }
    return level == kExcludeLevelMedium ? 1 : 2;
}

// Any index other than 0 or 1, including negative or out-of-range ones, maps to the loose level.
int32_t ExcludeLevelFromIndex(int index) {
    if (index == 0) {
        return kExcludeLevelStrict;
    }
    return index == 1 ? kExcludeLevelMedium : kExcludeLevelLoose;
}

// Clamps to the 2..10 range and then offsets it to a zero-based selection: 5 gives 3, 1 gives 0
// and 12 gives 8.
int CandidateCountSelection(int32_t shown) {
    return std::clamp<int32_t>(shown, kMinCandidatesShown, kMaxCandidatesShown) -
           kMinCandidatesShown;
}

// The inverse of CandidateCountSelection, clamped as well: selection 3 gives 5, and -1 (no
// selection) gives 2.
int32_t CandidateCountFromSelection(int selection) {
    return std::clamp(selection + kMinCandidatesShown, kMinCandidatesShown, kMaxCandidatesShown);
}

// True whenever fuzzy is off, whatever the pairs hold. When it is on, at least one of the eight
// pair flags must be nonzero.
bool HasFuzzyPairWhenFuzzy(const InputOptionsValues& values) {
    if (values.fuzzy == 0) {
        return true;
    }
    return values.zhz || values.chc || values.shs || values.lr || values.ln || values.an ||
           values.en || values.in;
}
