// Paints the tutorial's illustrations: title banners, mock input panes and key caps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// The picture of resource `id`, or null for an id that has no painter.
std::unique_ptr<RgbImage> PaintTutorialPicture(int id, FontRenderer* font);
// Its BMP file as the program carries it (24 bits per pixel, one picture 8); empty for an id
// that has no painter.
std::vector<uint8_t> TutorialPictureFile(int id, FontRenderer* font);

// Small images for the program's icon, hand cursor and drag handle.
RgbImage PaintProgramIcon(FontRenderer* font);
RgbImage PaintHandCursor();
RgbImage PaintDragHandle();

}  // namespace glyphsheets
