// The window-free rules of the interface preferences dialog.
#include "SysPrefs.h"

#include <algorithm>

#include "CodePage.h"

namespace {

// The buttons are 10 pixels tall around a row 12 pixels down, whatever the pane width.
constexpr int kButtonHalfHeight = 5;
constexpr int kButtonCenterY = 12;
// The buttons start one fifth of the key pane in, past the sample's 4-pixel margin.
constexpr int kButtonWidthDivisor = 5;
constexpr int kSampleMargin = 4;
constexpr int kButtonStepExtra = 20;
// Enough digits for any value in range; more only risk overflow.
constexpr size_t kMaxVariationDigits = 3;

// Only space and tab count as blanks around a variation; any other whitespace makes the text
// invalid.
bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

}  // namespace

std::vector<UiLanguageChoice> OfferedUiLanguages(uint32_t languagesWithFile) {
    std::vector<UiLanguageChoice> choices = {
        {kUiChineseSimplified, "Chinese(Simplified)", true},
        {kUiChineseTraditional, "Chinese(Traditional)", true},
        {kUiEnglish, "English", false},
    };
    // Each of these named in its own language, as a person looks for it in any interface.
    const UiLanguageChoice withFile[] = {
        {kUiGerman, "Deutsch", false},
        {kUiJapanese, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", false},  // 日本語
        {kUiKorean, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", false},    // 한국어
    };
    // German, Japanese and Korean are appended in this fixed order, each only when its bit is set
    // in languagesWithFile.
    for (const UiLanguageChoice& choice : withFile) {
        if ((languagesWithFile & UiLanguageBit(choice.language)) != 0) {
            choices.push_back(choice);
        }
    }
    return choices;
}

int UiLanguageChoiceIndex(const std::vector<UiLanguageChoice>& choices, int language) {
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].language == language) {
            return static_cast<int>(i);
        }
    }
    // With the lists from OfferedUiLanguages this falls back to Chinese (Simplified).
    return 0;
}

bool IsColorVariationEditable(int32_t style, int32_t background) {
    // Any positive background counts; background 0 keeps the edit disabled even in the custom
    // style.
    return style == kStyleCustom && background >= 1;
}

bool ParseColorVariation(const std::u16string& text, int32_t& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // One plus sign is allowed after the blanks; a minus fails later as a non-digit, so " +42 "
    // gives 42 and "-5" gives false.
    if (begin < end && text[begin] == u'+') {
        ++begin;
    }
    // The digit count is checked before parsing so the loop cannot overflow; "0100" has four
    // digits and fails although it names 100.
    if (begin == end || end - begin > kMaxVariationDigits) {
        return false;
    }
    int32_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
        number = number * 10 + (text[i] - u'0');
    }
    if (number < kMinColorVariation || number > kMaxColorVariation) {
        return false;
    }
    // value is written only on success; on false it keeps what the caller had.
    value = number;
    return true;
}

SampleButtons LayOutSampleButtons(int keyPaneWidth) {
    SampleButtons buttons;
    buttons.halfWidth = keyPaneWidth / kButtonWidthDivisor;
    buttons.halfHeight = kButtonHalfHeight;
    buttons.centerY = kButtonCenterY;
    const int x0 = keyPaneWidth / kButtonWidthDivisor + kSampleMargin;
    // For a 100-pixel key pane: halfWidth 20, x0 = 20 + 4 = 24, step = (100 - 24 + 20) / 2 = 48,
    // centres 24, 72, 120, 168, 216, 264; the max keeps the step at least 1.
    const int step = std::max((keyPaneWidth - x0 + kButtonStepExtra) / 2, 1);
    for (int k = 0; k < kSampleButtonCount; ++k) {
        buttons.centerX[k] = x0 + k * step;
    }
    return buttons;
}

int SampleButtonAt(const SampleButtons& buttons, int x, int y) {
    for (int k = 0; k < kSampleButtonCount; ++k) {
        const int left = buttons.centerX[k] - buttons.halfWidth - 1;
        const int right = buttons.centerX[k] + buttons.halfWidth + 1;
        const int top = buttons.centerY - buttons.halfHeight - 1;
        const int bottom = buttons.centerY + buttons.halfHeight + 1;
        // Right and bottom are exclusive; with the layout above, button 0 takes x 3 to 44 and y 6
        // to 17.
        if (x >= left && x < right && y >= top && y < bottom) {
            return k;
        }
    }
    return -1;
}

bool IsColorButton(int button) {
    return button == 0 || button == 2 || button == 5;
}
