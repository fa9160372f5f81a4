// Keys are laid out in units of a quarter key, row by row as on a full keyboard; every key the
// input method reads carries the name of what it does: tones (the keys left of the letters
// and the two Shift keys), stroke filters, candidate choice, paging, and the v and u modes.
#include "KeymapPicture.h"

#include <string>
#include <vector>

namespace glyphsheets {
namespace {

constexpr Rgb kBackground{0, 206, 209};  // the window's own fill colour around the picture
constexpr Rgb kBoard{236, 240, 244};
constexpr Rgb kKeyFace{252, 252, 252};
constexpr Rgb kKeyEdge{110, 118, 130};
constexpr Rgb kInk{30, 30, 30};
constexpr Rgb kTone{250, 214, 160};
constexpr Rgb kStroke{190, 232, 190};
constexpr Rgb kChoice{206, 222, 250};
constexpr Rgb kPaging{232, 210, 246};
constexpr Rgb kMode{250, 200, 200};
constexpr Rgb kTitle{20, 60, 120};

constexpr int kUnit = 13;           // a quarter of a key
constexpr int kKeySize = 4 * kUnit;  // 52 px, less the gap
constexpr int kGap = 3;
constexpr int kBoardX = 14;
constexpr int kBoardY = 40;
constexpr int kLabelSize = 15;
constexpr int kNameSize = 12;

struct Key {
    const char* label;
    int quarters;       // width in quarter keys
    const char* name;   // what the key does, or empty
    Rgb face;
};

using Row = std::vector<Key>;

Key Plain(const char* label, int quarters = 4) { return {label, quarters, "", kKeyFace}; }

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {{"`", 4, "1声", kTone}, {"1", 4, "选1", kChoice}, {"2", 4, "选2", kChoice},
         {"3", 4, "选3", kChoice}, {"4", 4, "选4", kChoice}, {"5", 4, "选5", kChoice},
         {"6", 4, "选6", kChoice}, {"7", 4, "选7", kChoice}, {"8", 4, "选8", kChoice},
         {"9", 4, "选9", kChoice}, {"0", 4, "选10", kChoice}, {"-", 4, "横", kStroke},
         {"=", 4, "竖", kStroke}, Plain("Back", 8)},
        {{"Tab", 6, "2声", kTone}, Plain("Q"), Plain("W"), Plain("E"), Plain("R"), Plain("T"),
         Plain("Y"), {"U", 4, "u数字", kMode}, Plain("I"), Plain("O"), Plain("P"),
         {"[", 4, "撇", kStroke}, {"]", 4, "点", kStroke}, Plain("\\", 6)},
        {{"Caps", 7, "3声", kTone}, Plain("A"), Plain("S"), Plain("D"), Plain("F"), Plain("G"),
         Plain("H"), Plain("J"), Plain("K"), Plain("L"), {";", 4, "折", kStroke}, Plain("'"),
         Plain("Enter", 9)},
        {{"Shift", 9, "4声", kTone}, Plain("Z"), Plain("X"), Plain("C"),
         {"V", 4, "v符号", kMode}, Plain("B"), Plain("N"), Plain("M"),
         {"<  ,", 4, "上页", kPaging}, {">  .", 4, "下页", kPaging}, {"/", 4, "折", kStroke},
         {"Shift", 11, "5声", kTone}},
        {Plain("", 16), {"Space", 28, "选第一个", kChoice}, Plain("", 16)},
    };
    return rows;
}

void PaintKey(RgbImage* image, FontRenderer* font, const Key& key, int x, int y) {
    const int width = key.quarters * kUnit - kGap;
    image->FillRect(x, y, width, kKeySize - kGap, key.face);
    image->FrameRect(x, y, width, kKeySize - kGap, kKeyEdge);
    font->DrawText(image, x + 5, y + 17, kLabelSize, key.label, kInk);
    if (key.name[0] != '\0') {
        const int nameWidth = font->MeasureText(kNameSize, key.name);
        font->DrawText(image, x + width - nameWidth - 5, y + kKeySize - kGap - 7, kNameSize,
                       key.name, kInk);
    }
}

// A coloured square and its meaning, left to right along the bottom.
void PaintLegend(RgbImage* image, FontRenderer* font, int y) {
    const struct {
        Rgb face;
        const char* text;
    } entries[] = {
        {kTone, "声调键"},     {kStroke, "笔画筛选键"}, {kChoice, "选字键"},
        {kPaging, "翻页键"},   {kMode, "v 符号 / u 数字"},
    };
    int x = kBoardX;
    for (const auto& entry : entries) {
        image->FillRect(x, y - 12, 14, 14, entry.face);
        image->FrameRect(x, y - 12, 14, 14, kKeyEdge);
        x = font->DrawText(image, x + 20, y, kNameSize + 2, entry.text, kInk) + 28;
    }
}

}  // namespace

RgbImage PaintKeymapPicture(FontRenderer* font) {
    RgbImage image(kKeymapWidth, kKeymapHeight, kBackground);
    image.FillRect(4, 4, kKeymapWidth - 8, kKeymapHeight - 8, kBoard);
    font->DrawText(&image, kBoardX, 28, 18, "拼音键位图  ZeltaIME", kTitle);
    int y = kBoardY;
    for (const Row& row : Rows()) {
        int x = kBoardX;
        for (const Key& key : row) {
            PaintKey(&image, font, key, x, y);
            x += key.quarters * kUnit;
        }
        y += kKeySize;
    }
    PaintLegend(&image, font, y + 18);
    return image;
}

}  // namespace glyphsheets
