// The pane drawing primitives drawn into an off-screen bitmap.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MixedText.h"
#include "OffscreenBitmap.h"
#include "PanePrimitives.h"

namespace {

constexpr int kRedWhiteBitmap = 101;  // 8 x 4: columns 0-3 red, 4-7 white
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Sum of the absolute red, green and blue differences, used where band rounding allows a small
// tolerance.
int ChannelDistance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

TEST(DrawGradientBands, RunsFromTheStartColourToNearlyTheEndColourAcrossTheRectangle) {
    const COLORREF colors[2] = {RGB(0, 0, 0), RGB(200, 100, 0)};
    const struct {
        const char* name;
        bool horizontal;
        int left, top;  // where the 100-pixel rectangle starts
    } cases[] = {
        {"horizontal", true, 0, 0},
        {"vertical", false, 0, 0},
        {"horizontal, not at the origin", true, 20, 10},
        {"vertical, not at the origin", false, 10, 20},
    };
    // The 140-pixel target leaves room for the rectangle at offsets up to 20, with white beyond it
    // to check the edge.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenBitmap target(140, 140);
        // The 2 gives 2-pixel bands, so 100 pixels hold 50 bands.
        DrawGradientBands(target.Dc(), c.left, c.top, c.left + 100, c.top + 100, colors, 2,
                          c.horizontal);
        auto at = [&](int along) {
            return c.horizontal ? target.Pixel(c.left + along, c.top + 50)
                                : target.Pixel(c.left + 50, c.top + along);
        };
        EXPECT_EQ(colors[0], at(0));
        // 50 bands: the last is 49/50 of the way; the middle half way.
        EXPECT_EQ(RGB(196, 98, 0), at(99));
        // Band 25 of 50 is exactly half way, (100, 50, 0); the tolerance of 6 allows for rounding
        // in the band colours.
        EXPECT_LE(ChannelDistance(RGB(100, 50, 0), at(50)), 6);
        // Right and bottom are exclusive, so the row or column 100 past the start is the first one
        // outside.
        EXPECT_EQ(kWhite, c.horizontal ? target.Pixel(c.left + 50, c.top + 100)
                                       : target.Pixel(c.left + 100, c.top + 50))
            << "nothing beyond the rectangle";
    }
}

TEST(DrawGradientBands, ExtentBelowOneBandIsOneBandOfTheStartColour) {
    const COLORREF colors[2] = {kRed, kGreen};
    OffscreenBitmap target(20, 20);
    // Two pixels wide with bands of 3 gives one band drawn at its full width, so columns 0 to 2
    // turn red and column 3 stays white.
    DrawGradientBands(target.Dc(), 0, 0, 2, 10, colors, 3, true);
    EXPECT_EQ(kRed, target.Pixel(0, 5));
    EXPECT_EQ(kRed, target.Pixel(2, 5)) << "the band is wider than the rectangle";
    EXPECT_EQ(kWhite, target.Pixel(3, 5));
}

TEST(DrawArrow, FillsTheTriangleAndRestoresPenAndBrush) {
    OffscreenBitmap target(40, 40);
    // The current pen and brush are noted so the test can check both are selected again after
    // drawing.
    const HGDIOBJ pen = GetCurrentObject(target.Dc(), OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(target.Dc(), OBJ_BRUSH);
    DrawArrow(target.Dc(), 10, 10, 30, 30, false);  // points down to (20, 30)
    // (20, 12) lies just below the base of the downward triangle, inside the fill.
    EXPECT_EQ(RGB(0, 0, 0), target.Pixel(20, 12));
    EXPECT_EQ(kWhite, target.Pixel(12, 28)) << "beside the tip";
    DrawArrow(target.Dc(), 0, 0, 8, 38, true);  // points right to (8, 19)
    // (2, 19) lies near the base of the right-pointing triangle, and (7, 2) near the top-right
    // corner of its box, outside the fill.
    EXPECT_EQ(RGB(0, 0, 0), target.Pixel(2, 19));
    EXPECT_EQ(kWhite, target.Pixel(7, 2));
    EXPECT_EQ(pen, GetCurrentObject(target.Dc(), OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(target.Dc(), OBJ_BRUSH));
}

TEST(DrawBitmapFile, MissingBitmapDrawsNothing) {
    OffscreenBitmap target(40, 40);
    BitmapDrawArgs args;
    // 999 names no bitmap, so the call returns 0 and leaves the target white.
    args.bitmapId = 999;
    args.sizeMode = BitmapSizeMode::Natural;
    EXPECT_EQ(0, DrawBitmapFile(target.Dc(), args));
    EXPECT_EQ(0, target.CountInked());
}

// One placement case: the arguments plus a pixel that must be red and one that must still show the
// green background.
struct BitmapCase {
    const char* name;
    BitmapDrawArgs args;
    int redX, redY;      // a pixel that must be red
    int otherX, otherY;  // a pixel that must keep the green background
};

const RECT kArea = {10, 10, 30, 30};
// The right half of the 8 by 4 bitmap, its white columns 4 to 7.
const RECT kWhiteHalf = {4, 0, 8, 4};
const POINT kOffset = {3, 2};

// Every case draws the red and white test bitmap; width and height matter to the stretching and
// bottom-aligning modes.
BitmapDrawArgs Args(int x, int y, int width, int height, BitmapSizeMode size,
                    BitmapPlaceMode place = BitmapPlaceMode::AtPoint) {
    BitmapDrawArgs args;
    args.bitmapId = kRedWhiteBitmap;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    args.sizeMode = size;
    args.placeMode = place;
    return args;
}

TEST(DrawBitmapFile, SizesAndPlacesTheBitmap) {
    BitmapDrawArgs centred = Args(0, 0, 0, 0, BitmapSizeMode::Natural, BitmapPlaceMode::CentreInArea);
    centred.area = &kArea;
    BitmapDrawArgs centredWithOffset = centred;
    centredWithOffset.offset = &kOffset;
    BitmapDrawArgs cropped = Args(2, 2, 0, 0, BitmapSizeMode::Cropped);
    cropped.source = &kWhiteHalf;
    BitmapDrawArgs transparent = Args(5, 5, 0, 0, BitmapSizeMode::Natural);
    transparent.transparent = true;
    // Natural at (5, 6): (8, 9) is bitmap column 3, row 3, and (13, 6) is one past its 8 columns.
    // Stretched to 16 by 8, the red half covers columns 0 to 7. Offset: 16 + 3 and 18 + 2 give
    // (19, 20). Bottom-aligned in 30 rows, the 4 rows end at 29. Transparent at (5, 5): column 10
    // is white bitmap column 5, so green stays.
    const BitmapCase cases[] = {
        {"natural size at the point", Args(5, 6, 0, 0, BitmapSizeMode::Natural), 8, 9, 13, 6},
        {"stretched to the given size", Args(0, 0, 16, 8, BitmapSizeMode::Given), 7, 7, 16, 0},
        // Centred: 10 + (20 - 8) / 2 = 16 across, 10 + (20 - 4) / 2 = 18 down.
        {"centred in the area", centred, 16, 18, 15, 18},
        {"centred, then moved by the offset", centredWithOffset, 19, 20, 18, 20},
        {"bottom-aligned", Args(0, 0, 0, 30, BitmapSizeMode::Natural, BitmapPlaceMode::AlignBottom),
         0, 26, 0, 25},
        {"white left out", transparent, 5, 5, 10, 5},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenBitmap target(40, 40);
        // Green differs from both bitmap colours, so any painted pixel shows.
        target.Fill(kGreen);
        EXPECT_EQ(1, DrawBitmapFile(target.Dc(), c.args));
        EXPECT_EQ(kRed, target.Pixel(c.redX, c.redY));
        EXPECT_EQ(kGreen, target.Pixel(c.otherX, c.otherY));
    }
    // The cropped case is checked on its own because its marked pixel is white, not red.
    OffscreenBitmap target(40, 40);
    target.Fill(kGreen);
    EXPECT_EQ(1, DrawBitmapFile(target.Dc(), cropped));
    EXPECT_EQ(kWhite, target.Pixel(2, 2)) << "the source rectangle's corner is drawn at the point";
    EXPECT_EQ(kGreen, target.Pixel(6, 2)) << "only the source rectangle's width";
}

// A bitmap stays loaded between paints; once forgotten (the system colours changed) it is
// loaded again, and a paint on another target draws it the same.
TEST(DrawBitmapFile, DrawsAgainOnEveryTargetAfterTheKeptBitmapsWereForgotten) {
    // Forgetting happens after round 1, so round 2 paints once the kept bitmaps are dropped; like
    // every round, it uses a new target.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        OffscreenBitmap target(20, 20);
        target.Fill(kGreen);
        EXPECT_EQ(1, DrawBitmapFile(target.Dc(), Args(0, 0, 0, 0, BitmapSizeMode::Natural)));
        EXPECT_EQ(kRed, target.Pixel(3, 3));
        // (6, 1) is in the white half and (12, 12) beyond the 8 by 4 bitmap.
        EXPECT_EQ(kWhite, target.Pixel(6, 1));
        EXPECT_EQ(kGreen, target.Pixel(12, 12));
        if (round == 1)
            ForgetLoadedBitmaps();
    }
}

TEST(DrawCheckFrame, DrawsTheMarkInsetAndTheLabelBesideIt) {
    const TextPaintContext context;
    const struct {
        const char* name;
        int size;
        int wantBoxLeft;  // first column of the mark's ink, at least
    } cases[] = {{"square larger than the mark", 40, 5}, {"square smaller than the mark", 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenBitmap target(140, 60);
        const HGDIOBJ font = GetCurrentObject(target.Dc(), OBJ_FONT);
        DrawCheckFrame(target.Dc(), context, 0, 0, c.size, "Label", true);
        // The width searched for the mark's ink is ten points in device pixels: at 96 pixels per
        // inch, 96 * 10 / 72 = 13.
        const int box = GetDeviceCaps(target.Dc(), LOGPIXELSY) * 10 / 72;
        EXPECT_EQ(0, target.CountInked(0, 0, c.wantBoxLeft, 60)) << "left of the inset mark";
        EXPECT_GT(target.CountInked(c.wantBoxLeft, 0, c.wantBoxLeft + box, 60), 0) << "the mark";
        EXPECT_GT(target.CountInked(c.size, 0, 140, 60), 0) << "the label";
        // The font the context held before the call must be selected again afterwards.
        EXPECT_EQ(font, GetCurrentObject(target.Dc(), OBJ_FONT));
    }
}

}  // namespace
