// The rules of the interface preferences dialog that need no window: the values it edits,
// the interface languages it offers, the colour variation's range, which controls the style
// enables, and the geometry of the little colour buttons on the sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kMinColorVariation = 0;
constexpr int32_t kMaxColorVariation = 100;
// Shown until the stored colour preferences replace it.
constexpr int32_t kInitialColorVariation = 28;

constexpr int32_t kStyleModern = 0;
constexpr int32_t kStyleClassic = 1;
constexpr int32_t kStyleCustom = 2;

struct SysPrefsValues {
    int32_t style = kStyleModern;        // "CandidateBarStyle"
    int32_t background = 0;              // "BackgroundOfInputBars"
    int32_t colorVariation = kInitialColorVariation;
    int language = 0;                    // the chosen interface language id
};

struct UiLanguageChoice {
    int language;
    const char* name;   // the English key of a translated name, else the name itself (UTF-8)
    bool isTranslated;  // the Chinese names are shown in the interface language; the others
                        // name themselves in their own language
};

// One bit per interface language (bit n for language n), telling whose file exists.
constexpr uint32_t UiLanguageBit(int language) {
    return 1u << language;
}

// The languages in the order the list shows them: the two Chinese ones and English always,
// German, Japanese and Korean only when their files exist.
std::vector<UiLanguageChoice> OfferedUiLanguages(uint32_t languagesWithFile);
// The list entry of `language`, or the first entry when it is not offered.
int UiLanguageChoiceIndex(const std::vector<UiLanguageChoice>& choices, int language);

// The variation edit and its up-down control only mean something for a custom gradient.
bool IsColorVariationEditable(int32_t style, int32_t background);

// A whole number from kMinColorVariation to kMaxColorVariation, blanks around it allowed;
// false for anything else (empty, letters, out of range, too many digits).
bool ParseColorVariation(const std::u16string& text, int32_t& value);

// The six little buttons above the custom sample: one per colour role.
constexpr int kSampleButtonCount = 6;
struct SampleButtons {
    int halfWidth = 0;
    int halfHeight = 0;
    int centerX[kSampleButtonCount] = {};
    int centerY = 0;
};
SampleButtons LayOutSampleButtons(int keyPaneWidth);
// The button whose frame, enlarged by one pixel on every side, holds the point; -1 for none.
int SampleButtonAt(const SampleButtons& buttons, int x, int y);
// Buttons 0, 2 and 5 stand for a colour that can be chosen; the others only point.
bool IsColorButton(int button);
