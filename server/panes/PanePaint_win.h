// Painting of the input panes by pane id; the window procedure calls these on WM_PAINT.
#pragma once

#include <windows.h>

void PaintKeysPane(HDC dc);
void PaintChoicePane(HDC dc, int paneId);
void PaintForecastPane(HDC dc);
class AString;
class PaneGdiSet;

// The extent of a forecast item (GBK) in the font selected into `dc`, as the pane draws it.
SIZE ForecastItemExtent(HDC dc, const AString& item);

// A sample of the keys pane over the single candidate bar, laid out and painted by the panes'
// own painters with `set` (the preferences dialog's preview of a style), the keys pane's
// top-left corner at `origin`. The pane windows and what they show are left as they were.
struct PanePreviewSample {
    const char* keys = "";           // typed keys
    const char* candidateLine = "";  // GBK, as the engine builds it
    const char* firstCandidate = ""; // GBK, the start of the line
};
struct PanePreview {
    RECT keys = {};
    RECT candidates = {};
    int firstCandidateRight = 0;  // where the first candidate's text ends
    int lineRight = 0;            // where the painted line ends
};
PanePreview PaintPanePreview(HDC dc, const PaneGdiSet& set, POINT origin,
                             const PanePreviewSample& sample);

// Draws the first-candidate mark at x + 2, centred in `height`; returns x + 28, where the
// candidate text starts.
int DrawFirstCandidateMark(HDC dc, int x, int height);
