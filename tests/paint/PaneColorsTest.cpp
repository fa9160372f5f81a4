// The custom style's colour roles and the shading arithmetic of the pane backgrounds.
#include <gtest/gtest.h>

#include "ColorShading.h"
#include "PaneColors.h"

namespace {

TEST(PaneColors, HighlightLightensEachComponentOfTheKeysBackground) {
    const struct {
        ColorRef keys;
        ColorRef want;
    } cases[] = {
        {MakeRgb(200, 100, 50), MakeRgb(227, 50, 25)},
        {MakeRgb(128, 129, 255), MakeRgb(64, 192, 255)},
        {MakeRgb(0, 1, 254), MakeRgb(0, 0, 254)},
    };
    // In these cases a component above 128 moves half way to 255, truncated (200 to 227), and one
    // of 128 or less is halved (100 to 50).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.keys);
        EXPECT_EQ(c.want, HighlightOf(c.keys));
        // Slot 2 is the keys background among the six file colours, so the custom style must
        // derive the same highlight.
        const ColorRef custom[kCustomColorCount] = {0, 0, c.keys, 0, 0, 0};
        EXPECT_EQ(c.want, CustomPaneColors(custom).highlightBackground);
    }
}

TEST(PaneColors, CustomStyleTakesEachRoleFromItsFileColour) {
    // Every slot holds a different colour, so a role taken from the wrong slot fails its check.
    const ColorRef custom[kCustomColorCount] = {MakeRgb(0, 0, 1), MakeRgb(0, 0, 2),
                                                MakeRgb(0, 0, 3), MakeRgb(0, 0, 4),
                                                MakeRgb(0, 0, 5), MakeRgb(0, 0, 6)};
    const PaneColors colors = CustomPaneColors(custom);
    const struct {
        const char* role;
        ColorRef got;
        int fileColor;
    } roles[] = {
        {"frame", colors.frame, 0},          {"pen", colors.pen, 0},
        {"keys text", colors.keysText, 1},   {"keys background", colors.keysBackground, 2},
        {"labels", colors.labelText, 3},     {"row labels", colors.rowLabelText, 3},
        {"candidates", colors.candidateText, 4},
        {"candidate background", colors.candidateBackground, 5},
    };
    for (const auto& r : roles)
        EXPECT_EQ(custom[r.fileColor], r.got) << r.role;
    // The forecast background is fixed rather than taken from the file.
    EXPECT_EQ(MakeRgb(255, 240, 240), colors.forecastBackground);
}

TEST(ColorShading, ShadeColorByteBrightensDarkAndDarkensLightBytes) {
    // In these cases a value below 128 gains the step, 128 to 244 loses it, and 245 or above loses
    // one and a half steps: 250 with step 6 gives 250 - 9 = 241.
    const struct {
        int value;
        int step;
        int want;
    } cases[] = {
        {250, 6, 241}, {100, 6, 106}, {128, 6, 122}, {127, 12, 139}, {244, 12, 232},
        {245, 12, 227}, {255, 30, 210},
        // A step beyond the channel stops at its ends instead of wrapping round.
        {120, 200, 255}, {200, 250, 0}, {10, -30, 0}, {255, 0x7FFFFFFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, ShadeColorByte(c.value, c.step)) << c.value << " step " << c.step;
    // Per channel: 0 + 12, 255 - 18 and 141 - 12.
    EXPECT_EQ(MakeRgb(12, 237, 129), ShadeColor(MakeRgb(0, 255, 141), 12));
}

TEST(ColorShading, BandCountCoversTheExtent) {
    // Rounds up: 10 over bands of 3 needs 4; a zero or negative extent or band gives none.
    const struct {
        int extent;
        int band;
        int want;
    } cases[] = {{10, 3, 4}, {9, 3, 3}, {2, 3, 1}, {0, 3, 0}, {-5, 2, 0}, {10, 0, 0}, {10, -2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.want, GradientBandCount(c.extent, c.band)) << c.extent << "/" << c.band;
}

TEST(ColorShading, BandColourRunsFromTheStartTowardTheEnd) {
    const ColorRef from = MakeRgb(255, 0, 10);
    const ColorRef to = MakeRgb(0, 255, 0);
    // Index 0 is the start colour itself.
    EXPECT_EQ(from, GradientBandColor(from, to, 0, 3));
    // Channels move by (to - from) * index / count, truncated toward zero: 10 - 10/3 = 7.
    EXPECT_EQ(MakeRgb(170, 85, 7), GradientBandColor(from, to, 1, 3));
    // For index 2: 255 - 255 * 2 / 3 = 85, 0 + 255 * 2 / 3 = 170, 10 - 20 / 3 = 4.
    EXPECT_EQ(MakeRgb(85, 170, 4), GradientBandColor(from, to, 2, 3));
    // A band count of 0 gives back the start colour whatever the index.
    EXPECT_EQ(from, GradientBandColor(from, to, 5, 0));
}

}  // namespace
