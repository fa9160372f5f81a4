// The hint pane "InfoMsgPane": a small floating pane that shows a word-wrapped hint near a
// point, for example the whole text of a clipped list item. Made on first use, then kept.
#pragma once

#include <windows.h>

// Shows GBK `text` near the screen point (x, y); a closable pane carries a close box. The part
// of `owner` (may be null) that the pane covered before is repainted. 0 when the pane cannot
// be made.
int ShowInfoMsgPane(HWND owner, int x, int y, const char* text, bool closable);
// Empties the text and hides the pane.
void HideInfoMsgPane();
// The pane's window; null before its first use.
HWND InfoMsgPaneWindow();

LRESULT CALLBACK InfoMsgPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
