// Every picture is drawn here from shapes and our font, so the tutorial ships nothing but
// its own artwork. Mock panes show what the input method's panes hold, not how a screenshot
// of them looks.
#include "TutorialPictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PictureIds.h"

namespace glyphsheets {
namespace {

using namespace tutorial;

constexpr Rgb kPage{240, 250, 240};  // the tutorial's page colour, so pictures blend in
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFrame{120, 130, 150};
constexpr Rgb kInk{30, 30, 30};
constexpr Rgb kPinyin{40, 80, 200};
constexpr Rgb kNumber{140, 140, 140};
constexpr Rgb kHighlight{215, 230, 250};
constexpr Rgb kAccent{205, 116, 24};
constexpr Rgb kTitleGreen{55, 100, 83};
constexpr Rgb kKeyFace{250, 250, 250};
constexpr Rgb kRed{220, 40, 40};

constexpr int kPaneText = 16;
constexpr int kPaneHeight = 62;

struct PaneContent {
    std::string typed;
    std::vector<std::string> candidates;
};

// A key pane above a candidate row, like the input method's two panes stacked.
RgbImage PaintPane(FontRenderer* font, const PaneContent& pane) {
    int width = font->MeasureText(kPaneText, pane.typed) + 40;
    int rowWidth = 16;
    for (size_t i = 0; i < pane.candidates.size(); ++i) {
        rowWidth += font->MeasureText(kPaneText, std::to_string(i + 1) + "." + pane.candidates[i]) + 14;
    }
    width = std::max(width, rowWidth);
    RgbImage image(width, kPaneHeight, kPage);
    image.FillRect(0, 0, width, kPaneHeight, kWhite);
    image.FrameRect(0, 0, width, kPaneHeight, kFrame);
    image.FillRect(1, 28, width - 2, 1, kFrame);
    const int caret = font->DrawText(&image, 10, 20, kPaneText, pane.typed, kPinyin);
    image.FillRect(caret + 1, 6, 1, 18, kInk);
    int x = 10;
    for (size_t i = 0; i < pane.candidates.size(); ++i) {
        if (i == 0) {
            const int w = font->MeasureText(kPaneText, "1." + pane.candidates[0]);
            image.FillRect(x - 3, 33, w + 6, 24, kHighlight);
        }
        x = font->DrawText(&image, x, 51, kPaneText, std::to_string(i + 1) + ".", kNumber);
        x = font->DrawText(&image, x, 51, kPaneText, pane.candidates[i], kInk) + 14;
    }
    return image;
}

// A row of key caps with a caption after each.
RgbImage PaintKeys(FontRenderer* font, const std::vector<std::pair<std::string, std::string>>& keys) {
    int width = 8;
    for (const auto& [cap, caption] : keys) {
        width += font->MeasureText(14, cap) + 20 + font->MeasureText(14, caption) + 18;
    }
    RgbImage image(width, 40, kPage);
    int x = 8;
    for (const auto& [cap, caption] : keys) {
        const int capWidth = font->MeasureText(14, cap) + 16;
        image.FillRect(x + 2, 8, capWidth, 26, kFrame);
        image.FillRect(x, 6, capWidth, 26, kKeyFace);
        image.FrameRect(x, 6, capWidth, 26, kFrame);
        font->DrawText(&image, x + 8, 25, 14, cap, kInk);
        x = font->DrawText(&image, x + capWidth + 6, 25, 14, caption, kAccent) + 18;
    }
    return image;
}

RgbImage PaintBanner(FontRenderer* font, const std::string& title, const std::string& subtitle) {
    RgbImage image(480, 96, kPage);
    for (int y = 0; y < 96; ++y) {  // soft green band fading to the page colour
        const uint8_t g = static_cast<uint8_t>(200 + y / 2);
        image.FillRect(0, y, 480, 1, Rgb{static_cast<uint8_t>(g - 10), g, static_cast<uint8_t>(g - 20)});
    }
    image.FrameRect(0, 0, 480, 96, kTitleGreen);
    const int titleWidth = font->MeasureText(36, title);
    font->DrawText(&image, (480 - titleWidth) / 2, 50, 36, title, kTitleGreen);
    const int subWidth = font->MeasureText(18, subtitle);
    font->DrawText(&image, (480 - subWidth) / 2, 80, 18, subtitle, kAccent);
    return image;
}

RgbImage PaintBullet() {
    RgbImage image(11, 11, kPage);
    image.FillCircle(5, 5, 4, kAccent);
    image.FillCircle(4, 4, 1, Rgb{250, 200, 150});
    return image;
}

RgbImage PaintContentsMark(FontRenderer* font) {
    RgbImage image(16, 16, kPage);
    image.FillRect(0, 0, 16, 16, kRed);
    font->DrawText(&image, 1, 14, 14, "拼", kWhite);
    return image;
}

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

Painter Pane(PaneContent pane) {
    return [pane](FontRenderer* font) { return PaintPane(font, pane); };
}

Painter Keys(std::vector<std::pair<std::string, std::string>> keys) {
    return [keys](FontRenderer* font) { return PaintKeys(font, keys); };
}

struct PictureEntry {
    int id;
    Painter paint;
};

const std::vector<PictureEntry>& Pictures() {
    static const std::vector<PictureEntry> pictures = {
        {kPictureTitleChinese,
         [](FontRenderer* f) { return PaintBanner(f, "泽塔拼音输入法", "演示教程"); }},
        {kPictureTitleEnglish,
         [](FontRenderer* f) { return PaintBanner(f, "Zelta PinYin", "Input Method Tutorial"); }},
        {kPictureTitlePane, Pane({"zhongwen", {"中文", "中", "种", "重", "钟"}})},
        {kPictureBullet, [](FontRenderer*) { return PaintBullet(); }},
        {kPictureContentsMark, PaintContentsMark},
        {kPictureTitleKeys, Keys({{"Enter", "next page"}, {"Backspace", "previous page"},
                                  {"Esc", "quit"}})},
        {kPictureCharInput, Pane({"ni", {"你", "尼", "泥", "拟", "逆"}})},
        {kPictureWordInput, Pane({"women", {"我们", "我", "握", "沃", "卧"}})},
        {kPictureShortened, Pane({"zgren", {"中国人", "中国", "中"}})},
        {kPictureSegmented, Pane({"womenshi", {"我们", "我", "握"}})},
        {kPictureInitials, Pane({"bj", {"北京", "比较", "不仅", "本届"}})},
        {kPictureEditKeys, Keys({{"←", "left"}, {"→", "right"}, {"Home", "start"},
                                 {"End", "end"}, {"Del", "delete"}})},
        {kPictureTone, Pane({"ma3", {"马", "码", "吗", "蚂", "玛"}})},
        {kPictureStrokes, Pane({"shi-", {"十", "石", "世", "式", "事"}})},
        {kPicturePrefixSeek, Pane({"guojia", {"国家", "国", "过"}})},
        {kPictureOneKey, Pane({"w", {"我", "为", "问", "无", "万"}})},
        {kPictureRepeat, Keys({{"Alt+R", "repeat"}, {"Ctrl+;", "repeat"}})},
        {kPictureVMode, Pane({"v", {"，", "。", "、", "；", "："}})},
        {kPictureDivider, Pane({"xi'an", {"西安", "西", "息"}})},
        {kPictureSymbolPane, [](FontRenderer* f) { return PaintSymbolPane(f); }},
        {kPictureForecast, Pane({"中国", {"人民", "政府", "经济"}})},
        {kPictureTonedPinyin, Pane({"zho1ng", {"zhōng", "中", "钟"}})},
        {kPictureReselect, Pane({"lianxi", {"联系", "练习", "连续"}})},
    };
    return pictures;
}

}  // namespace

std::unique_ptr<RgbImage> PaintTutorialPicture(int id, FontRenderer* font) {
    for (const PictureEntry& entry : Pictures()) {
        if (entry.id == id) {
            return std::make_unique<RgbImage>(entry.paint(font));
        }
    }
    return nullptr;
}

RgbImage PaintProgramIcon(FontRenderer* font) {
    RgbImage image(32, 32, kAccent);
    image.FrameRect(0, 0, 32, 32, kTitleGreen);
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
    RgbImage image(32, 32, Rgb{0, 0, 0});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = kRows[y][x];
            if (c == '#') {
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
    for (int y = 3; y < 14; y += 3) {
        for (int x = 3; x < 14; x += 3) {
            image.FillRect(x, y, 2, 2, kFrame);
            image.FillRect(x, y, 1, 1, kWhite);
        }
    }
    return image;
}

}  // namespace glyphsheets
