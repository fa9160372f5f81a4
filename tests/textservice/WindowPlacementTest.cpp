/*
 * Checks PlaceWindowNearRect against a table of named cases, each a text rectangle, window size
 * and work area, and checks the edge-crossing flags ClassifyAgainstWorkArea returns.
 */
#include <gtest/gtest.h>

#include "WindowPlacement.h"

namespace {

// One case: the text the window sits near, the window size, the work area it must stay in and the
// expected top-left corner.
struct PlaceCase {
    const char* what;
    PlacementRect text;
    int width;
    int height;
    PlacementRect workArea;
    PlacementPoint want;
};

const PlacementRect kScreen{0, 0, 1024, 768};

// Near the bottom, 760 + 20 passes 768, so the window goes above at 740 - 20 = 720; at the right
// edge, x becomes 1024 - 100 = 924.
const PlaceCase kPlaceCases[] = {
    {"below the text", {100, 100, 110, 120}, 100, 20, kScreen, {100, 120}},
    {"near the bottom: above", {100, 740, 110, 760}, 100, 20, kScreen, {100, 720}},
    {"at the right edge", {1000, 100, 1010, 120}, 100, 20, kScreen, {924, 120}},
    {"left of the screen", {-50, 100, -40, 120}, 100, 20, kScreen, {0, 120}},
    {"second monitor, left edge",
     {1000, 100, 1010, 120},
     100,
     20,
     {1024, 0, 2048, 768},
     {1024, 120}},
    {"fits neither: pushed up from the bottom",
     {10, 95, 20, 125},
     100,
     20,
     {0, 100, 1024, 130},
     {10, 110}},
    {"crossing both sides: neither taken", {-10, 100, 0, 120}, 2000, 20, kScreen, {-10, 748}},
    {"wider, from inside: pulled to the right", {10, 100, 20, 120}, 2000, 20, kScreen, {-976, 120}},
};

TEST(WindowPlacement, PlacesBelowThenAboveThenInside) {
    for (const PlaceCase& c : kPlaceCases) {
        // Names the failing case, since one test runs them all.
        SCOPED_TRACE(c.what);
        const PlacementPoint at = PlaceWindowNearRect(c.text, c.width, c.height, c.workArea);
        EXPECT_EQ(c.want.x, at.x);
        EXPECT_EQ(c.want.y, at.y);
    }
}

TEST(WindowPlacement, ClassifiesEdgeCrossings) {
    EXPECT_EQ(0u, ClassifyAgainstWorkArea({10, 10, 20, 20}, kScreen));
    EXPECT_EQ(unsigned(kCrossesLeft | kCrossesTop),
              ClassifyAgainstWorkArea({-1, -1, 5, 5}, kScreen));
    // A rectangle larger than the screen on every side reports the both-sides and top-and-bottom
    // flags.
    EXPECT_EQ(unsigned(kCrossesBothSides | kCrossesTopAndBottom),
              ClassifyAgainstWorkArea({-1, -1, 2000, 2000}, kScreen));
    EXPECT_EQ(unsigned(kCrossesRight | kCrossesBottom),
              ClassifyAgainstWorkArea({1000, 760, 1100, 780}, kScreen));
}

}  // namespace
