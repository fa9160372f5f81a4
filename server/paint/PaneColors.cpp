// The colour tables of the pane styles.
#include "PaneColors.h"

namespace {

// The forecast background is the same in all three styles; even the custom style keeps it rather
// than taking one of the six preference colours.
constexpr ColorRef kForecastBackground = MakeRgb(255, 240, 240);
constexpr ColorRef kBuiltInHighlight = MakeRgb(215, 255, 145);
constexpr ColorRef kBuiltInPen = MakeRgb(140, 140, 185);
constexpr ColorRef kBuiltInCandidateText = MakeRgb(0, 0, 185);
constexpr ColorRef kBlack = MakeRgb(0, 0, 0);

constexpr uint8_t kHalfway = 128;

// Pushes a channel away from the middle: 100 becomes 50, 128 becomes 64, 200 becomes (200 + 255) /
// 2 = 227 and 255 stays 255. The sum is computed in int, so 255 + 255 cannot wrap before the
// division.
uint8_t HighlightComponent(uint8_t c) {
    return static_cast<uint8_t>(c <= kHalfway ? c / 2 : (c + 255) / 2);
}

}  // namespace

PaneColors ModernPaneColors() {
    return {
        .keysBackground = MakeRgb(245, 255, 245),
        .candidateBackground = MakeRgb(245, 255, 245),
        .highlightBackground = kBuiltInHighlight,
        .forecastBackground = kForecastBackground,
        .frame = MakeRgb(193, 193, 190),
        .keysText = kBlack,
        .labelText = MakeRgb(155, 0, 120),
        .candidateText = kBuiltInCandidateText,
        .pen = kBuiltInPen,
        .rowLabelText = MakeRgb(139, 149, 59),
    };
}

PaneColors ClassicPaneColors() {
    return {
        .keysBackground = MakeRgb(255, 255, 145),
        .candidateBackground = MakeRgb(255, 255, 145),
        .highlightBackground = kBuiltInHighlight,
        .forecastBackground = kForecastBackground,
        .frame = MakeRgb(155, 255, 225),
        .keysText = kBlack,
        .labelText = MakeRgb(100, 0, 90),
        .candidateText = kBuiltInCandidateText,
        .pen = kBuiltInPen,
        .rowLabelText = MakeRgb(44, 33, 80),
    };
}

// Some preference colours serve two roles: custom[0] is both frame and pen, and custom[3] is both
// label and row-label text. The highlight is derived from custom[2], not taken from the array.
PaneColors CustomPaneColors(const ColorRef (&custom)[kCustomColorCount]) {
    return {
        .keysBackground = custom[2],
        .candidateBackground = custom[5],
        .highlightBackground = HighlightOf(custom[2]),
        .forecastBackground = kForecastBackground,
        .frame = custom[0],
        .keysText = custom[1],
        .labelText = custom[3],
        .candidateText = custom[4],
        .pen = custom[0],
        .rowLabelText = custom[3],
    };
}

// Applies HighlightComponent to each channel on its own; for the Modern keys background (245, 255,
// 245) it gives (250, 255, 250).
ColorRef HighlightOf(ColorRef keysBackground) {
    return MakeRgb(HighlightComponent(RedOf(keysBackground)),
                   HighlightComponent(GreenOf(keysBackground)),
                   HighlightComponent(BlueOf(keysBackground)));
}
