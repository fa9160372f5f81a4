// The bar's two small panes: the tip that names the hovered cell and the one-line status pane
// under the bar that shows the engine's and the commands' tips.
#pragma once

#include <windows.h>

#include "Panes_win.h"

extern HWND g_tipPane;
extern HWND g_statusPane;

// Shows the tip of the cell near the cursor (screen coordinates); no tip for no cell.
void ShowButtonTip(UINT cell, POINT cursor);
// Shows GBK text in the status pane, or hides the pane for an empty text or with tips off.
void ShowStatusText(const char* text);
void ShowStatusTextW(const wchar_t* text);

// The one-pixel border of the tip and status panes, in the colour of window frames. The panes
// draw it themselves: the default drawing also tells the desktop that a top-level frame
// changed, and some window systems answer that by laying out their whole task bar again,
// for a pane that the engine resizes at many keys.
void PaintThinFrame(HWND window);
LRESULT CALLBACK TipPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The brush behind the tip and status panes: registered with the tip pane's class, deleted
// with the tip pane.
HBRUSH CreatePaneHatchBrush();
