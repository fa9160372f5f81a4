// The slide show's window: commands, timer, mouse, drag and cursor.
#pragma once

#include <windows.h>

namespace tutorial {

INT_PTR CALLBACK ShowDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DragWindowBy(HWND window, POINT pointer);

}  // namespace tutorial
