// Every picture is drawn here from shapes and our font, so the tutorial ships nothing but
// its own artwork. Mock panes show what the input method's panes hold, not how a screenshot
// of them looks.
#include "TutorialPictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ExamplePictures.h"
#include "LessonDrawings.h"
#include "PaneDrawing.h"
#include "PictureIds.h"

namespace glyphsheets {
namespace {

using namespace tutorial;

// Row y gets green 200 + y/2, so the band runs from (190,200,180) at the top to (237,247,227) at
// row 95. The subtractions never wrap, because g is at least 200.
RgbImage PaintBanner(FontRenderer* font, const std::string& title, const std::string& subtitle) {
    RgbImage image(480, 96, kPage);
    for (int y = 0; y < 96; ++y) {  // soft green band fading to the page colour
        const uint8_t g = static_cast<uint8_t>(200 + y / 2);
        image.FillRect(0, y, 480, 1, Rgb{static_cast<uint8_t>(g - 10), g, static_cast<uint8_t>(g - 20)});
    }
    image.FrameRect(0, 0, 480, 96, kTitleGreen);
    const int titleWidth = font->MeasureText(36, title);
    // The text is centred from its measured width; a text wider than 480 gives a negative x.
    font->DrawText(&image, (480 - titleWidth) / 2, 50, 36, title, kTitleGreen);
    const int subWidth = font->MeasureText(18, subtitle);
    font->DrawText(&image, (480 - subWidth) / 2, 80, 18, subtitle, kAccent);
    return image;
}

// An 11×11 accent disc of radius 4, with a small lighter disc set up and to the left of centre.
RgbImage PaintBullet() {
    RgbImage image(11, 11, kPage);
    image.FillCircle(5, 5, 4, kAccent);
    image.FillCircle(4, 4, 1, Rgb{250, 200, 150});
    return image;
}

RgbImage PaintContentsMark(FontRenderer* font) {
    RgbImage image(16, 16, kPage);
    // The red fill covers the whole page-coloured background.
    image.FillRect(0, 0, 16, 16, kRed);
    font->DrawText(&image, 1, 14, 14, "拼", kWhite);
    return image;
}

// Lays out twenty symbols in a grid of 10 by 2 cells, each 26 pixels, inside a 2-pixel margin,
// giving a 264×56 picture.
RgbImage PaintSymbolPane(FontRenderer* font) {
    const char* symbols[] = {"，", "。", "、", "；", "：", "？", "！", "“", "”", "《",
                             "》", "（", "）", "【", "】", "…", "—", "·", "￥", "℃"};
    RgbImage image(10 * 26 + 4, 2 * 26 + 4, kWhite);
    image.FrameRect(0, 0, image.Width(), image.Height(), kFrame);
    for (int i = 0; i < 20; ++i) {
        const int col = i % 10, row = i / 10;
        image.FrameRect(2 + col * 26, 2 + row * 26, 26, 26, kHighlight);
        font->DrawText(&image, 7 + col * 26, 21 + row * 26, 16, symbols[i], kInk);
    }
    return image;
}

using Painter = std::function<RgbImage(FontRenderer*)>;

// The key list is captured by value, so the painter keeps its own copy after the table is built.
Painter Keys(KeyCaps keys) {
    return [keys](FontRenderer* font) { return PaintKeys(font, keys); };
}

struct PictureEntry {
    int id;
    Painter paint;
};

// The table is built on first use and then shared by all later lookups, which scan it linearly by
// id.
const std::vector<PictureEntry>& Pictures() {
    static const std::vector<PictureEntry> pictures = {
        {kPictureTitleChinese,
         [](FontRenderer* f) { return PaintBanner(f, "泽塔拼音输入法", "演示教程"); }},
        {kPictureTitleEnglish,
         [](FontRenderer* f) { return PaintBanner(f, "Zelta PinYin", "Input Method Tutorial"); }},
        {kPictureBullet, [](FontRenderer*) { return PaintBullet(); }},
        {kPictureContentsMark, PaintContentsMark},
        {kPictureTitleKeys, Keys({{"Enter", "next page"}, {"Backspace", "previous page"},
                                  {"Esc", "quit"}})},
        {kPictureEditKeys, Keys({{"←", "left"}, {"→", "right"}, {"Home", "start"},
                                 {"End", "end"}, {"Del", "delete"}})},
        {kPictureRepeat, Keys({{"Ctrl+;", "repeat"}, {"Alt+R", "repeat"}})},
        {kPictureTitleKeysChinese, Keys({{"Enter", "下一页"}, {"Backspace", "上一页"},
                                         {"Esc", "退出"}})},
        {kPictureEditKeysChinese, Keys({{"←", "左移"}, {"→", "右移"}, {"Home", "到开头"},
                                        {"End", "到末尾"}, {"Del", "删除"}})},
        {kPictureRepeatChinese, Keys({{"Ctrl+;", "重复"}, {"Alt+R", "重复"}})},
        {kPictureSymbolPane, [](FontRenderer* f) { return PaintSymbolPane(f); }},
    };
    return pictures;
}

}  // namespace

// The sources are tried in a fixed order: example pictures, then this table, then lesson drawings.
// An id found in more than one source is painted by the first. The result is null only when
// PaintLessonDrawing returns null.
std::unique_ptr<RgbImage> PaintTutorialPicture(int id, FontRenderer* font) {
    if (auto example = PaintExamplePicture(id, font)) {
        return example;
    }
    for (const PictureEntry& entry : Pictures()) {
        if (entry.id == id) {
            return std::make_unique<RgbImage>(entry.paint(font));
        }
    }
    return PaintLessonDrawing(id, font);
}

std::vector<uint8_t> TutorialPictureFile(int id, FontRenderer* font) {
    const auto image = PaintTutorialPicture(id, font);
    if (!image) {
        return {};
    }
    // One picture is kept with a palette, so the program's loader meets both kinds of BMP.
    return id == kMarkTip ? image->ToPaletteBmpFile() : image->ToBmpFile();
}

RgbImage PaintProgramIcon(FontRenderer* font) {
    RgbImage image(32, 32, kAccent);
    image.FrameRect(0, 0, 32, 32, kTitleGreen);
    // The glyph is drawn white on an accent square framed in title green.
    font->DrawText(&image, 3, 27, 26, "拼", kWhite);
    return image;
}

RgbImage PaintHandCursor() {
    // A pointing hand: '#' outline, '.' white fill, anything else transparent (black).
    static const char* const kRows[] = {
        "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ",
        "    #..###      ", "    #..#..###   ", "    #..#..#..## ", " ## #..#..#..#.#",
        "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
        "  #...........# ", "   #..........# ", "    #........#  ", "    ##########  ",
    };
    // Black marks transparency, and only the top-left 16×16 of the 32×32 picture is drawn.
    RgbImage image(32, 32, Rgb{0, 0, 0});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = kRows[y][x];
            if (c == '#') {
                // The outline is (1,1,1) rather than (0,0,0), so it stays distinct from the black
                // that means transparent.
                image.FillRect(x, y, 1, 1, Rgb{1, 1, 1});
            } else if (c == '.') {
                image.FillRect(x, y, 1, 1, kWhite);
            }
        }
    }
    return image;
}

RgbImage PaintDragHandle() {
    RgbImage image(16, 16, Rgb{212, 208, 200});
    // Dots sit at 3, 6, 9 and 12 on both axes, making a 4×4 grid. Each dot is a 2×2 frame-coloured
    // square with a white top-left pixel.
    for (int y = 3; y < 14; y += 3) {
        for (int x = 3; x < 14; x += 3) {
            image.FillRect(x, y, 2, 2, kFrame);
            image.FillRect(x, y, 1, 1, kWhite);
        }
    }
    return image;
}

}  // namespace glyphsheets
