// The pieces the tutorial's pictures are drawn from: the page's colours, a mock input pane
// (keys pane above a candidate row) and rows of key caps with captions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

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
constexpr Rgb kKeyLit{250, 214, 160};
constexpr Rgb kRed{220, 40, 40};

struct PaneContent {
    std::string typed;                    // UTF-8: what the keys pane shows
    std::vector<std::string> candidates;  // UTF-8: the candidate row, numbered from 1
};

// Key caps, each followed by its caption (may be empty).
using KeyCaps = std::vector<std::pair<std::string, std::string>>;

RgbImage PaintPane(FontRenderer* font, const PaneContent& pane);
RgbImage PaintKeys(FontRenderer* font, const KeyCaps& keys);

// One key cap at (x, y) `height` high; returns its width.
int PaintKeyCap(RgbImage* image, FontRenderer* font, int x, int y, int height,
                const std::string& label, Rgb face);
int KeyCapWidth(FontRenderer* font, const std::string& label);

// An arrow pointing right (or left) filling the box.
void PaintArrow(RgbImage* image, int x, int y, int width, int height, bool right, Rgb color);

}  // namespace glyphsheets
