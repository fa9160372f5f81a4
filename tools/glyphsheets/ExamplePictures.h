// The pictures drawn from the lessons' examples: the pane a learner sees after the keys, or
// the keys and the text they enter.
#pragma once

#include <memory>
#include <string>

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// The picture of an example's picture id, or null when no example names `id`.
std::unique_ptr<RgbImage> PaintExamplePicture(int id, FontRenderer* font);

// An example's keys as the caps a learner presses: runs of letters (and the syllable
// divider) form one cap of typed pinyin, other keys are named as on the keyboard.
std::vector<std::string> ExampleKeyCaps(const std::string& keys);

// GBK text as UTF-8; codes without a character, and a lead byte at the end, are dropped.
std::string GbkTextToUtf8(const char* gbk);

}  // namespace glyphsheets
