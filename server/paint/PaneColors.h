// The colour roles of the keys, candidate and forecast panes for the three pane styles:
// Modern and Classic built in, Custom from the six colours of the colour preferences.
#pragma once

#include <cstdint>

#include "ColorRef.h"

// "CandidateBarStyle".
enum class PaneStyle : int32_t { Modern = 0, Classic = 1, Custom = 2 };

constexpr int kCustomColorCount = 6;

// The gradient step of the built-in styles; the custom style takes its colour variation,
// which is 30 until the preferences say otherwise.
constexpr int kBuiltInColorVariation = 12;
constexpr int32_t kDefaultColorVariation = 30;

struct PaneColors {
    ColorRef keysBackground;
    ColorRef candidateBackground;
    ColorRef highlightBackground;  // the current column or row
    ColorRef forecastBackground;
    ColorRef frame;
    ColorRef keysText;
    ColorRef labelText;  // digits, '<' and '>' in the mixed-script drawing
    ColorRef candidateText;
    ColorRef pen;
    ColorRef rowLabelText;
};

PaneColors ModernPaneColors();
PaneColors ClassicPaneColors();
// C0 frame and pen, C1 keys text, C2 keys background, C3 labels, C4 candidate text,
// C5 candidate background; the highlight is a lighter C2.
PaneColors CustomPaneColors(const ColorRef (&custom)[kCustomColorCount]);

// Each component c of the colour turned into c / 2 when it is 128 or less, else (c + 255) / 2.
ColorRef HighlightOf(ColorRef keysBackground);
