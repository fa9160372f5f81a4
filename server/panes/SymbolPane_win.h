// The symbol pane's entry points: shown by the symbol key or its menu command, fed keys by
// the engine while open, painted and clicked through the panes' window procedure.
#pragma once

#include <windows.h>

#include <cstdint>

// Creates the pane on first use, places it near the caret and shows it; the result of
// SetWindowPos, 0 when the window cannot be made.
int ShowSymbolPane(int replace);
// Hides the pane when it exists (the bar hides it with itself).
void HideSymbolPane();
// 1 when the symbol pane uses the key (with `test`: would use it), else 0.
int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test);
// Emits one symbol (and its closing partner when pairs are on) as committed text.
void InputSymbolChar(uint16_t symbol);
void PaintSymbolPane(HDC dc);
// A mouse message at the client point `cursor`, whether it came as itself (while the pane is
// dragged it holds the capture) or, since the pane is disabled, as WM_SETCURSOR.
LRESULT SymbolPaneMouse(HWND pane, UINT mouse, POINT cursor);
// Forgets the pane's place and mouse state once its window is gone.
void ForgetSymbolPane();
