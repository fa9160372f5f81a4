// The groups of the control bar's message handling, which ControlBarWndProc dispatches to:
// the text service's key and caret messages, the mouse on the bar, the timers and the tray.
#pragma once

#include <windows.h>

constexpr UINT_PTR kHoverTimerId = 1;
constexpr UINT_PTR kMainTimerId = 2;
constexpr UINT kMainTimerMs = 2000;

// The server's own messages to its bar: the dictionaries are loaded (posted by the loading
// thread), and the start's notices (or notices held later) may be shown now.
constexpr UINT kEngineLoadedMessage = WM_APP + 1;
constexpr UINT kStartNoticesMessage = WM_APP + 2;

// The bar's window long at this byte index: bit 1 the left button is down on the bar, bit 2
// the bar is being dragged.
constexpr int kDragStateIndex = 4;
constexpr LONG kDragButtonDown = 1;
constexpr LONG kDragMoving = 2;

// WM_SRV_KEYDOWN, WM_SRV_KEYUP, WM_SRV_TESTKEY and WM_SRV_SINKKEY: the key result.
LRESULT OnBarKeyMessage(HWND bar, UINT message, WPARAM vk, LPARAM data);
// WM_SRV_CARETPOS.
void OnBarCaretPos(WPARAM wParam, LPARAM lParam);

// WM_SETCURSOR, WM_MOUSEMOVE and WM_LBUTTONUP on the bar.
void OnBarSetCursor(HWND bar, UINT mouseMessage);
void OnBarMouseMove(HWND bar);
void OnBarLButtonUp(HWND bar);
// One tick of the hover timer.
void OnHoverTick(HWND bar);
