// The input panes' process-wide state: their windows, what is on screen and where, the sizes
// measured for the last texts, and the GDI objects of the keys pane's marks. The layout, the
// painting and the mouse share it; the control bar reads the flags on caret messages.
#pragma once

#include <windows.h>

#include <climits>
#include <vector>

#include "AString.h"
#include "PaneLayout.h"
#include "Panes_win.h"

class PaneGdiSet;
struct TextPaintContext;

// A last position no placement yields, so that the first placement always moves the pane.
constexpr UiPoint kNeverPlaced = {INT_MIN, INT_MIN};

struct PaneState {
    HWND keys = nullptr;
    HWND arrow = nullptr;
    HWND choices[kChoicePaneCount] = {};
    HWND forecast = nullptr;
    HWND symbol = nullptr;

    bool keysShown = false;
    bool candidatesShown = false;
    bool noCaret = false;
    bool flipped = false;
    UiPoint lastKeysPos = kNeverPlaced;
    UiPoint lastChoicePos = kNeverPlaced;
    UiPoint lastForecastPos = kNeverPlaced;

    // Keys pane: its size, the caret mark, and how the typed keys were split for display.
    KeysPaneSize keysSize;
    AString keysText;
    int visibleLength = 0;
    int tone = 0;
    AString splitKeys;

    // Candidate panes.
    UiSize candidateSize;
    UiSize lineExtent;
    AString candidateLine;
    ColumnLayout columns;
    int rows = 0;

    // Forecast pane.
    UiSize forecastSize;
    std::vector<int> forecastRightEdges;

    // The single bar as last painted, for the mouse.
    int textStart = 0;
    UiSize paintedLine;
    bool helpOpen = false;

    HBRUSH toneBrush = nullptr;
    HBRUSH caretBrush = nullptr;
    HBRUSH separatorBrush = nullptr;
    HPEN caretPen = nullptr;    // the outline of the insert-point mark
    HPEN pageBoxPen = nullptr;  // the page boxes of the single bar
    HRGN toneRegions[3] = {};  // tones 2, 3 and 4
    HFONT unicodeFont = nullptr;
};

extern PaneState g_paneState;

// SetWindowPos(HWND_TOPMOST) for a pane, left out when it would change nothing on screen: the
// pane is visible, stands where asked with the size asked, and no window but other input
// panes lies above it over the pane. Each move costs the window system a round of work, and
// most keys leave some panes as they are. Made at once or gathered (PaneChanges_win.h), as
// are the other changes below.
void PlacePaneWindow(HWND pane, int x, int y, int width, int height, UINT flags);
// PlacePaneWindow for a pane whose texts changed: it is painted afresh where it stands, asked
// for only when the move did not ask already (each ask is a request to the window system).
void PlaceAndRepaintPane(HWND pane, int x, int y, int width, int height, UINT flags);
// Hides a pane that is visible.
void HidePane(HWND pane);
// Shows the pane with `showCommand`, or hides it when the command is SW_HIDE and it shows.
void ShowOrHidePane(HWND pane, int showCommand);

// Row mode: the cells of candidate row `row`: its label, its candidate on the page on display
// and, with rows of single characters, its fellow on each following page. Empty past the
// last candidate.
std::vector<AString> RowModeCells(int row);
// The column of the page the selection keys choose from, which is highlighted.
constexpr int kRowModeTextColumn = 1;
int RowModeCurrentColumn();

// The paint context of the panes: the server's, with the pane fonts and label colour.
TextPaintContext PaneTextContext();
