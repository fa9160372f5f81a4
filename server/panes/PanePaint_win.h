// Painting of the input panes by pane id; the window procedure calls these on WM_PAINT.
#pragma once

#include <windows.h>

void PaintKeysPane(HDC dc);
void PaintChoicePane(HDC dc, int paneId);
void PaintForecastPane(HDC dc);
// Draws the first-candidate mark at x + 2, centred in `height`; returns x + 28, where the
// candidate text starts.
int DrawFirstCandidateMark(HDC dc, int x, int height);
