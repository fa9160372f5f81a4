// Paints the tutorial's illustrations: title banners, mock input panes and key caps.
#pragma once

#include <memory>

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// The picture of resource `id`, or null for an id that has no painter.
std::unique_ptr<RgbImage> PaintTutorialPicture(int id, FontRenderer* font);

// Small images for the program's icon, hand cursor and drag handle.
RgbImage PaintProgramIcon(FontRenderer* font);
RgbImage PaintHandCursor();
RgbImage PaintDragHandle();

}  // namespace glyphsheets
