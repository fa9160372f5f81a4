// The six owner-drawn navigation buttons: layout, painting and pressed state.
#pragma once

#include <windows.h>

namespace tutorial {

void SubclassNavButtons(HWND window);
void LayoutNavButtons(HWND window, int width, int height);
void DrawNavButton(HWND button, HDC dc);
void SetNavButtonState(int id, bool pressed);
bool GetNavButtonState(int id);

}  // namespace tutorial
