/*
 * Paints the lesson pictures and paragraph marks as RGB images, each looked up by a picture id. A
 * table pairs each id with a painter, and PaintLessonDrawing runs the first painter whose id
 * matches, giving null for any other id. Keyboard pictures go through PaintBoard, which sizes its
 * image from the widest row counted in quarter-key units; key caps, candidate panes and arrows
 * come from the pane drawing helpers.
 */
#include "LessonDrawings.h"

#include <functional>
#include <string>
#include <vector>

#include "PaneDrawing.h"
#include "PictureIds.h"

namespace glyphsheets {
namespace {

using namespace tutorial;

// 8 pixels a quarter, so a plain four-quarter key takes a 32 px slot and is drawn 29 px wide after
// the gap.
constexpr int kQuarter = 8;               // keys are laid out in quarters of a key
constexpr int kKeyHeight = 30;
constexpr int kKeyGap = 3;
constexpr int kLabelSize = 13;
constexpr int kCaptionSize = 13;
constexpr int kMarkSize = 16;
constexpr Rgb kNeighbour{250, 236, 205};
constexpr Rgb kLamp{250, 210, 40};
constexpr Rgb kGreen{40, 150, 70};

struct BoardKey {
    const char* label;    // empty: a gap
    int quarters;
    const char* caption;  // what the key does, drawn in its lower right corner
    Rgb face;
};
using BoardRow = std::vector<BoardKey>;

// A plain key with no caption in the ordinary key face.
BoardKey K(const char* label, int quarters = 4) { return {label, quarters, "", kKeyFace}; }
// A highlighted key that shows what it does in its lower right corner.
BoardKey Lit(const char* label, const char* caption, int quarters = 4) {
    return {label, quarters, caption, kKeyLit};
}
// An empty label makes PaintBoard skip painting, so a gap only moves x on and leaves page colour.
BoardKey Gap(int quarters) { return {"", quarters, "", kPage}; }

// Part of a keyboard, rows from the top, each key `quarters` quarter keys wide.
RgbImage PaintBoard(FontRenderer* font, const std::vector<BoardRow>& rows) {
    // The image is as wide as the widest row: in the tone keyboard the Shift row sums to 40
    // quarters, 320 px, against 36 for the others, so the image is 326 px wide.
    int width = 0;
    for (const BoardRow& row : rows) {
        int rowWidth = 0;
        for (const BoardKey& key : row) {
            rowWidth += key.quarters * kQuarter;
        }
        width = std::max(width, rowWidth);
    }
    // One gap of margin on each side and below the last row; four rows give a height of 4 * 30 + 3
    // = 123.
    RgbImage image(width + 2 * kKeyGap, static_cast<int>(rows.size()) * kKeyHeight + kKeyGap, kPage);
    int y = kKeyGap;
    for (const BoardRow& row : rows) {
        int x = kKeyGap;
        for (const BoardKey& key : row) {
            // Subtracting the gap from each key's slot separates neighbours while x still advances
            // by the full slot.
            const int keyWidth = key.quarters * kQuarter - kKeyGap;
            if (key.label[0] != '\0') {
                image.FillRect(x, y, keyWidth, kKeyHeight - kKeyGap, key.face);
                image.FrameRect(x, y, keyWidth, kKeyHeight - kKeyGap, kFrame);
                font->DrawText(&image, x + 4, y + 13, kLabelSize, key.label, kInk);
                // The caption is measured first so its right edge sits 4 px inside the key's right
                // edge.
                const int captionWidth = font->MeasureText(kCaptionSize, key.caption);
                font->DrawText(&image, x + keyWidth - captionWidth - 4, y + kKeyHeight - 7,
                               kCaptionSize, key.caption, kAccent);
            }
            x += key.quarters * kQuarter;
        }
        y += kKeyHeight;
    }
    return image;
}

// The tone keys: left of the letters and the two Shift keys, each with its tone on a.
RgbImage PaintToneKeyboard(FontRenderer* font) {
    // Only the keys that carry a caption are lit; the Gap(2) on the Shift row sets the comma,
    // period and slash keys apart from Z and X.
    return PaintBoard(font, {
        {Lit("`", "\u0101"), K("1"), K("2"), K("3"), Gap(20)},
        {Lit("Tab", "\u00E1", 6), K("Q"), K("W"), K("E"), Gap(18)},
        {Lit("Caps", "\u01CE", 7), K("A"), K("S"), K("D"), Gap(17)},
        {Lit("Shift", "\u00E0", 9), K("Z"), K("X"), Gap(2), K(","), K("."), K("/"),
         Lit("Shift", "a", 9)},
    });
}

// The stroke keys right of the digits and letters, each with its stroke.
RgbImage PaintStrokeKeyboard(FontRenderer* font) {
    // The leading gaps of 2 and 3 quarters stagger the lower rows as on a keyboard; the rows sum
    // to 23, 23 and 25 quarters, so the image is 206 px wide.
    return PaintBoard(font, {
        {K("9"), K("0"), Lit("-", "\u4E00"), Lit("=", "\u4E28"), K("Back", 7)},
        {Gap(2), K("O"), K("P"), Lit("[", "\u4E3F"), Lit("]", "\u4E36"), K("\\", 5)},
        {Gap(3), K("K"), K("L"), Lit(";", "\u4E5B"), K("'"), K("Enter", 6)},
    });
}

// The comma and period keys, with an arrow on each side: left for back, right for the next page.
RgbImage PaintPagingKeys(FontRenderer* font) {
    RgbImage board = PaintBoard(font, {{K("N"), K("M"), Lit(",", "<"), Lit(".", ">"), K("/")}});
    // The board is copied pixel by pixel 50 px in, leaving 50 px on each side for the arrows.
    RgbImage image(board.Width() + 100, board.Height(), kPage);
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            image.FillRect(x + 50, y, 1, 1, board.At(x, y));
        }
    }
    // Right false points this arrow left, its tip at x 4.
    PaintArrow(&image, 4, 8, 40, 16, false, kAccent);
    PaintArrow(&image, image.Width() - 44, 8, 40, 16, true, kAccent);
    return image;
}

// A slip: the key pressed and its neighbours, any of which the input method forgives.
RgbImage PaintNearbyKeys(FontRenderer* font) {
    // Neighbour keys share one face colour and differ only by label, so one key is copied and
    // relabelled.
    const BoardKey n{"", 4, "", kNeighbour};
    BoardKey i = n, p = n, k = n, l = n;
    i.label = "I", p.label = "P", k.label = "K", l.label = "L";
    return PaintBoard(font, {
        {K("Y"), K("U"), i, Lit("O", "uo"), p},
        {Gap(1), K("H"), K("J"), k, l, K(";")},
    });
}

// The mouse, its left button turning to the next page and its right one back; the captions in
// the page set's language.
RgbImage PaintMouse(FontRenderer* font, const char* nextCaption, const char* backCaption) {
    // The body, 60 px wide from x 90, sits centred in the 240 px image.
    constexpr int kWidth = 240, kHeight = 110, kBodyX = 90, kBodyWidth = 60;
    RgbImage image(kWidth, kHeight, kPage);
    image.FillRect(kBodyX, 10, kBodyWidth, 95, kWhite);
    image.FrameRect(kBodyX, 10, kBodyWidth, 95, kFrame);
    // Filled one pixel inside the frame so the outline stays visible, and 38 px tall to stop above
    // the divider at y 49.
    image.FillRect(kBodyX + 1, 11, kBodyWidth / 2 - 1, 38, kKeyLit);  // the left button
    // The upright line between the two buttons, and below it the line that closes them off.
    image.FillRect(kBodyX + kBodyWidth / 2, 10, 1, 40, kFrame);
    image.FillRect(kBodyX, 49, kBodyWidth, 1, kFrame);
    image.FillRect(kBodyX + kBodyWidth / 2, 0, 1, 10, kFrame);  // the cable
    // The left button turns to the next page, the right one back.
    font->DrawText(&image, 4, 36, 14, nextCaption, kInk);
    // Each caption gets an arrow just below it, pointing right under the next caption and left
    // under the back one.
    PaintArrow(&image, 8, 44, 60, 14, true, kAccent);
    font->DrawText(&image, kWidth - 64, 36, 14, backCaption, kInk);
    PaintArrow(&image, kWidth - 68, 44, 60, 14, false, kAccent);
    return image;
}

// A lone arrow, 52 x 28 in a 60 x 40 image; true points right.
RgbImage PaintPageArrow(bool next) {
    RgbImage image(60, 40, kPage);
    PaintArrow(&image, 4, 6, 52, 28, next, kAccent);
    return image;
}

// A box of text, an arrow, a second box: one text becoming another.
RgbImage PaintChange(FontRenderer* font, const std::string& from, const std::string& to) {
    // Box widths include padding on both sides, and the image adds four pads: one before each box,
    // one each side of the arrow's gap, one at the end. Texts measuring 40 px each give boxes of
    // 56 and an image 174 px wide.
    constexpr int kSize = 20, kPad = 8, kArrow = 30, kHeight = 40;
    const int fromWidth = font->MeasureText(kSize, from) + 2 * kPad;
    const int toWidth = font->MeasureText(kSize, to) + 2 * kPad;
    RgbImage image(fromWidth + kArrow + toWidth + 4 * kPad, kHeight + 4, kPage);
    int x = kPad;
    // Pointer comparison tells the first pass from the second, choosing the width and whether to
    // draw the arrow.
    for (const std::string* text : {&from, &to}) {
        const int w = text == &from ? fromWidth : toWidth;
        image.FillRect(x, 2, w, kHeight, kWhite);
        image.FrameRect(x, 2, w, kHeight, kFrame);
        // The baseline is 7 px below the box's middle.
        font->DrawText(&image, x + kPad, 2 + kHeight / 2 + 7, kSize, *text, kInk);
        if (text == &from) {
            PaintArrow(&image, x + w + kPad, 14, kArrow, 16, true, kAccent);
            // Moves past the first box, the arrow and the pads on each side of it to where the
            // second box begins.
            x += w + kArrow + 2 * kPad;
        }
    }
    return image;
}

RgbImage PaintToolsMenu(FontRenderer* font) {
    const char* items[] = {"\u8F93\u5165\u9009\u9879  Input Options",
                           "\u5019\u9009\u6392\u5E8F  Candidate Order",
                           "\u8BCD\u5E93\u5907\u4EFD  Word-Base Backup",
                           "\u67E5\u627E\u6210\u8BED  Find a Saying",
                           "\u6309\u90E8\u4EF6\u67E5\u5B57  Find by Parts"};
    // Five rows of 24 px plus 6 px of border and padding.
    constexpr int kRow = 24, kWidth = 260;
    RgbImage image(kWidth, kRow * 5 + 6, kWhite);
    image.FrameRect(0, 0, kWidth, image.Height(), kFrame);
    // The second row is highlighted as if selected.
    image.FillRect(2, 3 + kRow, kWidth - 4, kRow, kHighlight);
    for (int i = 0; i < 5; ++i) {
        // Each baseline sits 17 px below its row's top, which starts 3 px down.
        font->DrawText(&image, 12, 3 + i * kRow + 17, 14, items[i], kInk);
    }
    return image;
}

RgbImage PaintThanks(FontRenderer* font) {
    // A 220 x 60 panel framed and lettered in the same colour.
    RgbImage image(220, 60, kPage);
    image.FrameRect(0, 0, 220, 60, kTitleGreen);
    font->DrawText(&image, 16, 38, 24, "\u8C22\u8C22  Thank you!", kTitleGreen);
    return image;
}

// Paragraph marks, 16 x 16 like a glyph cell.
RgbImage PaintTipMark() {
    // A circle of radius 5 centred at (8, 6) above a small bar, inside one 16 x 16 cell.
    RgbImage image(kMarkSize, kMarkSize, kPage);
    image.FillCircle(8, 6, 5, kLamp);
    image.FillRect(6, 12, 5, 3, kFrame);
    return image;
}

RgbImage PaintKeyMark(FontRenderer* font) {
    RgbImage image(kMarkSize, kMarkSize, kPage);
    // A dark square one pixel down and right of the cap shows as its shadow.
    image.FillRect(2, 2, 13, 13, kFrame);
    image.FillRect(1, 1, 13, 13, kKeyFace);
    image.FrameRect(1, 1, 13, 13, kFrame);
    font->DrawText(&image, 4, 12, 10, "K", kInk);
    return image;
}

RgbImage PaintNoteMark() {
    RgbImage image(kMarkSize, kMarkSize, kPage);
    image.FillRect(3, 1, 10, 14, kWhite);
    image.FrameRect(3, 1, 10, 14, kFrame);
    // Rules at y 4, 7 and 10: three lines of text.
    for (int y = 4; y < 13; y += 3) {
        image.FillRect(5, y, 6, 1, kPinyin);
    }
    return image;
}

RgbImage PaintDoneMark() {
    RgbImage image(kMarkSize, kMarkSize, kPage);
    // The short stroke runs down and right from (2, 8) to (5, 11), where the long stroke starts.
    for (int i = 0; i < 4; ++i) {  // the short stroke of the tick
        image.FillRect(2 + i, 8 + i, 2, 2, kGreen);
    }
    for (int i = 0; i < 9; ++i) {  // the long stroke
        // The long stroke climbs from (5, 11) to (13, 3).
        image.FillRect(5 + i, 11 - i, 2, 2, kGreen);
    }
    return image;
}

// An id and the painter that draws it; painters without a font take one and ignore it.
struct Drawing {
    int id;
    std::function<RgbImage(FontRenderer*)> paint;
};

// Built once on first use; lambdas adapt painters that need extra arguments or no font to the
// common signature.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        {kPictureMouseButtons,
         [](FontRenderer* f) { return PaintMouse(f, "L: next", "R: back"); }},
        {kPictureMouseButtonsChinese,
         [](FontRenderer* f) {
             return PaintMouse(f, "\u5DE6\u952E:\u4E0B\u9875", "\u53F3\u952E:\u4E0A\u9875");
         }},
        {kPictureToneKeyboard, PaintToneKeyboard},
        {kPictureStrokeKeyboard, PaintStrokeKeyboard},
        {kPicturePagingKeys, PaintPagingKeys},
        {kPictureFuzzyPairs,
         [](FontRenderer* f) {
             return PaintKeys(f, {{"zh", "= z"}, {"ch", "= c"}, {"sh", "= s"}, {"n", "= l"},
                                  {"an", "= ang"}});
         }},
        {kPictureShuangPinKeys,
         [](FontRenderer* f) {
             return PaintKeys(f, {{"V", "zh"}, {"S", "ong"}, {"G", "g"}, {"O", "uo"}});
         }},
        {kPictureNearbyKeys, PaintNearbyKeys},
        {kPictureToolsMenu, PaintToolsMenu},
        {kPictureTraditional,
         [](FontRenderer* f) { return PaintChange(f, "\u4E2D\u56FD", "\u4E2D\u570B"); }},
        {kPictureAltDigit,
         [](FontRenderer* f) { return PaintKeys(f, {{"Alt+1", "\u56FD"}, {"Alt+2", "\u5BB6"}}); }},
        {kPictureThanks, PaintThanks},
        {kPictureArrowNext, [](FontRenderer*) { return PaintPageArrow(true); }},
        {kPictureArrowBack, [](FontRenderer*) { return PaintPageArrow(false); }},
        {kMarkTip, [](FontRenderer*) { return PaintTipMark(); }},
        {kMarkKey, PaintKeyMark},
        {kMarkNote, [](FontRenderer*) { return PaintNoteMark(); }},
        {kMarkDone, [](FontRenderer*) { return PaintDoneMark(); }},
    };
    return drawings;
}

}  // namespace

// A linear search of the table; each call paints a fresh image.
std::unique_ptr<RgbImage> PaintLessonDrawing(int id, FontRenderer* font) {
    for (const Drawing& drawing : Drawings()) {
        if (drawing.id == id) {
            return std::make_unique<RgbImage>(drawing.paint(font));
        }
    }
    return nullptr;
}

}  // namespace glyphsheets
