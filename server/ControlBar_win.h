// The control bar: the server's main window, of class ZLT_MAINPANE, to which the text service
// sends its messages. Here: the classes of the bar and its panes, the bar's creation, showing
// and hiding, the painting of its cells and the hit test. Its message handling lives in
// ControlBarWndProc.
#pragma once

#include <windows.h>

// Registers the bar's, the tip pane's and the status pane's classes; false when one fails.
bool RegisterPaneClasses(HINSTANCE instance);
// Creates the bar, hidden, at the position the settings give; sets g_barWindow.
HWND CreateControlBar(HINSTANCE instance);
// Whether showing or hiding the bar also switches the input mode: the commands do (showing
// leaves Western mode, hiding enters it); a click on the tray icon only shows or hides.
enum class BarModeSwitch { WithMode, BarOnly };

// Shows the bar (leaving Western mode); the first time in a run it also writes the exchange
// file's first values. Always writes "CtrlBarUp" 1 and reports success.
bool ShowControlBar(BarModeSwitch modeSwitch = BarModeSwitch::WithMode);
// Hides the bar, its tip and the pending input (entering Western mode). Always writes
// "CtrlBarUp" 0 and reports success.
bool HideControlBar(BarModeSwitch modeSwitch = BarModeSwitch::WithMode);

// Paints the cells named by `cellFlags` (all when no cell flag is set); with the pressed bit
// they are drawn pressed. A null `dc` paints through the bar's own context.
void PaintBarButtons(HWND bar, HDC dc, UINT cellFlags);
// The flag of the cell under the screen point, 0 when none.
UINT HitTestBarButton(HWND bar, POINT screenPoint);

LRESULT CALLBACK ControlBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
