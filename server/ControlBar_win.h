// The control bar: the server's main window, of class ZLT_MAINPANE, to which the text service
// sends its messages. Here: its class, its creation and showing. Its cells, painting and tray
// icon belong with the bar's drawing; its message handling with ControlBarWndProc.
#pragma once

#include <windows.h>

// Registers the server's window classes; false when one fails.
bool RegisterPaneClasses(HINSTANCE instance);
// Creates the bar, hidden, at the position the settings give; sets g_barWindow.
HWND CreateControlBar(HINSTANCE instance);
// Shows the bar; the first time in a run it also writes the exchange file's first values.
// Always reports success.
bool ShowControlBar();

LRESULT CALLBACK ControlBarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
