// The input options' values apart from the window: settings in and out, the list selections
// and the fuzzy rule of OK.
#include <gtest/gtest.h>

#include "InputOptions.h"

namespace {

TEST(InputOptions, SettingsSurviveTheRoundTrip) {
    ImeSettings settings;
    for (int i = 0; i < kImeSettingCount; ++i) {
        settings.values[i] = i % 2;
    }
    // These settings take values other than 0 and 1, so the round trip must keep them whole. Only
    // the indexes listed below are compared.
    settings[ImeIndex::ShuangPinScheme] = 2;
    settings[ImeIndex::candidateOrderChoice] = 2;
    settings[ImeIndex::generalFuzzyMatchDegree] = 1;
    settings[ImeIndex::ExcludeLevel] = kExcludeLevelMedium;
    ImeSettings copy;
    StoreInputOptions(InputOptionsFromSettings(settings), copy);
    for (ImeIndex index : {ImeIndex::PinYinSelectionNum1SameAsNum2, ImeIndex::candidateOrderChoice,
                           ImeIndex::ShuangPin, ImeIndex::ShuangPinScheme, ImeIndex::fuzziPY,
                           ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy,
                           ImeIndex::lr_fuzzy, ImeIndex::ln_fuzzy, ImeIndex::an_fuzzy,
                           ImeIndex::en_fuzzy, ImeIndex::in_fuzzy, ImeIndex::PYSingleCharShowMultiRow,
                           ImeIndex::ChnEnglshSwitchByShiftAlpha, ImeIndex::ChnEngSwitchKeyCtrlSpace,
                           ImeIndex::generalFuzzyMatchDegree, ImeIndex::useFloatPromptPane,
                           ImeIndex::PromptParallelSel, ImeIndex::ShowTip, ImeIndex::useZiCiForecast,
                           ImeIndex::ExcludeLevel}) {
        SCOPED_TRACE(static_cast<int>(index));
        EXPECT_EQ(settings[index], copy[index]);
    }
    // The settings the dialog writes itself are not part of the values.
    EXPECT_EQ(0, copy[ImeIndex::Allow_uMode]);
    EXPECT_EQ(0, copy[ImeIndex::NumberOfCandidatesShown]);
}

TEST(InputOptions, ExclusionLevelsMapToThreeChoices) {
    struct Case { int32_t level; int index; int32_t back; };
    const Case kCases[] = {
        {1000, 0, 1000}, {1500, 1, 1500}, {10000, 2, 10000}, {0, 2, 10000}, {1200, 2, 10000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(c.index, ExcludeLevelIndex(c.level));
        EXPECT_EQ(c.back, ExcludeLevelFromIndex(c.index));
    }
}

TEST(InputOptions, CandidateCountStaysInTheList) {
    struct Case { int32_t shown; int selection; };
    // The selection is the count minus two, held within 0..8: 12 and 10 give 8, 5 gives 3, and 2,
    // 1 and -7 give 0. Going back adds two, so 8 gives 10, not 12.
    const Case kCases[] = {{12, 8}, {10, 8}, {5, 3}, {2, 0}, {1, 0}, {-7, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.selection, CandidateCountSelection(c.shown));
        EXPECT_EQ(c.selection + 2, CandidateCountFromSelection(c.selection));
    }
    // No selection in the list must not give a count below the smallest offered.
    EXPECT_EQ(kMinCandidatesShown, CandidateCountFromSelection(-1));
}

TEST(InputOptions, FuzzyNeedsAtLeastOnePair) {
    InputOptionsValues values;
    // Values start with fuzzy off, which needs no pair; switching fuzzy on with no pair fails.
    EXPECT_TRUE(HasFuzzyPairWhenFuzzy(values));
    values.fuzzy = 1;
    EXPECT_FALSE(HasFuzzyPairWhenFuzzy(values));
    for (int InputOptionsValues::*pair :
         {&InputOptionsValues::zhz, &InputOptionsValues::chc, &InputOptionsValues::shs,
          &InputOptionsValues::lr, &InputOptionsValues::ln, &InputOptionsValues::an,
          &InputOptionsValues::en, &InputOptionsValues::in}) {
        // Each pair is tried alone on a fresh copy that has fuzzy on, so one pair is enough.
        InputOptionsValues one = values;
        one.*pair = 1;
        EXPECT_TRUE(HasFuzzyPairWhenFuzzy(one));
    }
}

}  // namespace
