// Drawings of keys, hands and panes for the lessons that have no example to show: parts of
// the keyboard with the keys a lesson names, the mouse, page arrows and paragraph marks.
#pragma once

#include <memory>

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// The drawing of `id`, or null when it has none.
std::unique_ptr<RgbImage> PaintLessonDrawing(int id, FontRenderer* font);

}  // namespace glyphsheets
