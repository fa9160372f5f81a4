// The keymap window's picture ("keymapPY.bmp" beside the server): the keyboard with the keys
// the input method gives a meaning, each coloured by its role and named under its label.
#pragma once

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// The window shows the picture at its natural size in a client area of this size.
constexpr int kKeymapWidth = 825;
constexpr int kKeymapHeight = 336;

RgbImage PaintKeymapPicture(FontRenderer* font);

}  // namespace glyphsheets
