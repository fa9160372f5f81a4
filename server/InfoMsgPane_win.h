// The hint pane "InfoMsgPane": a small floating pane that shows a word-wrapped hint near a
// point, for example the whole text of a clipped list item. Made on first use, then kept.
#pragma once

#include <windows.h>

// ShowInfoMsgPane and HideInfoMsgPane are declared with the other panes: the dialogs use them.
#include "Panes_win.h"

// The pane's window; null before its first use.
HWND InfoMsgPaneWindow();

// A left click at a screen point: in the close box of a closable pane it hides the pane.
// The window procedure passes the cursor position of the click.
void ClickInfoMsgPane(POINT screen);

LRESULT CALLBACK InfoMsgPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
