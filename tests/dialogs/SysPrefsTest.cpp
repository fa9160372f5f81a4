// The window-free rules of the interface preferences dialog.
#include <gtest/gtest.h>

#include "CodePage.h"
#include "SysPrefs.h"

namespace {

// One bit per language file found. The cases combine them with | to describe which files exist.
constexpr uint32_t kGermanFile = UiLanguageBit(kUiGerman);
constexpr uint32_t kJapaneseFile = UiLanguageBit(kUiJapanese);
constexpr uint32_t kKoreanFile = UiLanguageBit(kUiKorean);

// The two Chinese languages and English are always offered, in that order. German, Japanese and
// Korean follow in that order, each only when its file bit is set. Entry 0 is always translated
// and entry 2, English, never is.
TEST(SysPrefs, LanguagesOfferedInOrderTheWesternAndAsianOnesOnlyWithTheirFiles) {
    struct Case {
        uint32_t files;
        std::vector<int> want;
    };
    const std::vector<int> always = {kUiChineseSimplified, kUiChineseTraditional, kUiEnglish};
    const Case kCases[] = {
        {0, always},
        {kGermanFile, {kUiChineseSimplified, kUiChineseTraditional, kUiEnglish, kUiGerman}},
        {kJapaneseFile | kKoreanFile,
         {kUiChineseSimplified, kUiChineseTraditional, kUiEnglish, kUiJapanese, kUiKorean}},
        {kGermanFile | kJapaneseFile | kKoreanFile,
         {kUiChineseSimplified, kUiChineseTraditional, kUiEnglish, kUiGerman, kUiJapanese,
          kUiKorean}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.files);
        const std::vector<UiLanguageChoice> choices = OfferedUiLanguages(c.files);
        std::vector<int> ids;
        for (const UiLanguageChoice& choice : choices) {
            ids.push_back(choice.language);
        }
        EXPECT_EQ(c.want, ids);
        EXPECT_TRUE(choices[0].isTranslated);
        EXPECT_FALSE(choices[2].isTranslated);
    }
}

// The index of a language in the offered list, or 0 when it is not offered. German without its
// file and Japanese without its file both fall back to 0, while Japanese with its file stays at
// index 3.
TEST(SysPrefs, LanguageSelectionFallsBackToTheFirstEntry) {
    struct Case {
        uint32_t files;
        int language;
        int index;
    };
    const Case kCases[] = {
        {0, kUiEnglish, 2},
        {kGermanFile, kUiGerman, 3},
        {0, kUiGerman, 0},  // its file went away
        {kGermanFile, kUiJapanese, 0},
        {kJapaneseFile | kKoreanFile, kUiJapanese, 3},  // kept, not turned into Chinese
        {kGermanFile | kJapaneseFile | kKoreanFile, kUiKorean, 5},
        {0, kUiChineseTraditional, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.language << " files=" << c.files);
        EXPECT_EQ(c.index, UiLanguageChoiceIndex(OfferedUiLanguages(c.files), c.language));
    }
}

// The variation is editable only in the Custom style with background 1 or 2; background 0 or any
// other style keeps it fixed.
TEST(SysPrefs, VariationEditableOnlyForCustomGradient) {
    struct Case { int32_t style; int32_t background; bool editable; };
    const Case kCases[] = {
        {kStyleCustom, 1, true},  {kStyleCustom, 2, true},   {kStyleCustom, 0, false},
        {kStyleModern, 1, false}, {kStyleClassic, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.background);
        EXPECT_EQ(c.editable, IsColorVariationEditable(c.style, c.background));
    }
}

// Spaces around the number and a leading plus are allowed, and the value must be 0 to 100. Signs
// other than plus, fractions, letters, blank text and numbers too large for int32 are all refused.
// A 19-character text of leading zeros is refused even though it reads 42. The value starts at -5,
// so a refusal must leave it as it was.
TEST(SysPrefs, ColorVariationMustBeAWholeNumberInRange) {
    struct Case { const char16_t* text; bool ok; int32_t value; };
    const Case kCases[] = {
        {u"0", true, 0},      {u"100", true, 100},  {u" 42 ", true, 42}, {u"+7", true, 7},
        {u"101", false, 0},   {u"-1", false, 0},    {u"", false, 0},     {u"  ", false, 0},
        {u"4x", false, 0},    {u"1.5", false, 0},   {u"0000000000000000042", false, 0},
        {u"99999999999", false, 0},
    };
    for (const Case& c : kCases) {
        const std::u16string text = c.text;
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        int32_t value = -5;
        EXPECT_EQ(c.ok, ParseColorVariation(text, value));
        EXPECT_EQ(c.ok ? c.value : -5, value);  // untouched when refused
    }
}

// With a pane width of 100, each button is 40 by 10 with its centre at y 12. The centres run 24,
// 72, 120 and so on, 48 apart.
TEST(SysPrefs, LittleButtonsLaidOutFromTheKeyPaneWidth) {
    const SampleButtons buttons = LayOutSampleButtons(100);
    EXPECT_EQ(20, buttons.halfWidth);
    EXPECT_EQ(5, buttons.halfHeight);
    EXPECT_EQ(12, buttons.centerY);
    const int want[kSampleButtonCount] = {24, 72, 120, 168, 216, 264};
    for (int k = 0; k < kSampleButtonCount; ++k) {
        EXPECT_EQ(want[k], buttons.centerX[k]) << k;
    }
    // A pane too narrow for a step still keeps the buttons apart.
    const SampleButtons narrow = LayOutSampleButtons(0);
    EXPECT_LT(narrow.centerX[0], narrow.centerX[1]);
}

// Button 0 covers x from 4 to 44. The grace pixel adds x 3 and y 6, while 45 and 18 are outside,
// so the extra pixel lies only on the left and top. x 48 falls between buttons 0 and 1.
// IsColorButton is true only for 0, 2 and 5, and false for -1 and kSampleButtonCount.
TEST(SysPrefs, ClickFindsTheButtonWithinAOnePixelMargin) {
    const SampleButtons buttons = LayOutSampleButtons(100);
    struct Case { int x; int y; int button; };
    const Case kCases[] = {
        {24, 12, 0},  {3, 12, 0},    {2, 12, -1},  // left edge 4, one pixel of grace
        {44, 12, 0},  {45, 12, -1},  {120, 6, 2},  {120, 5, -1},
        {120, 17, 2}, {120, 18, -1}, {264, 12, 5}, {48, 12, -1},  // between buttons
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.button, SampleButtonAt(buttons, c.x, c.y));
    }
    for (int k = -1; k <= kSampleButtonCount; ++k) {
        EXPECT_EQ(k == 0 || k == 2 || k == 5, IsColorButton(k)) << k;
    }
}

}  // namespace
