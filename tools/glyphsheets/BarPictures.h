// The control bar's strip of cell pictures and the tray icon of the server, drawn from shapes
// and the tutorial's font. Their output is kept in server/resources (barstrip.bmp, tray.ico);
// run `zltglyphsheets --font FONT --bar server/resources` after changing a picture.
#pragma once

#include "FontRenderer.h"
#include "RgbImage.h"

namespace glyphsheets {

// Six 20 x 20 cells and the 8 x 20 grip; the top row is the normal look, the row below the
// "off" look (Western input mode, half width, Western punctuation).
constexpr int kBarCell = 20;
constexpr int kBarCells = 6;
constexpr int kBarGripWidth = 8;

RgbImage PaintBarStrip(FontRenderer* font);
// 16 x 16: what the notification area shows.
RgbImage PaintTrayIcon(FontRenderer* font);

}  // namespace glyphsheets
