// The server's pictures: the control bar's strip of cell pictures, the tray icon and the small
// marks of the symbol pane and two dialogs, drawn from shapes and the tutorial's font. Their
// output is kept in server/resources; run `zltglyphsheets --font FONT --server
// server/resources` after changing a picture.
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
// Bitmap 142, in the symbol pane's free corner left of the third key row.
RgbImage PaintSymbolPaneMark(FontRenderer* font);
// Bitmap 175 of the word-base backup manager and 177 of the candidate order dialog.
RgbImage PaintBackupMark();
RgbImage PaintOrderMark(FontRenderer* font);

}  // namespace glyphsheets
