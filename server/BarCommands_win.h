// The handlers of the bar's commands: every menu item, bar button, hot key and text-service
// request ends as a WM_COMMAND to the bar, whose procedure hands it to RunBarCommand. The
// handlers change the settings and drive the engine, the panes and the dialogs.
#pragma once

#include <windows.h>

// Runs the command of the whole wParam (lParam is read by the saying search only).
void RunBarCommand(HWND bar, WPARAM wParam, LPARAM lParam);

// Mode switches; the last two are what the engine asks for.
void OnToggleInputMode();
void SetChineseMode();
void SetWesternMode();

// Repeats the last choice into the window that has the keyboard focus in this thread.
void OnRepeatLastChar();

// Runs a tool dialog unless a guarded dialog is open: the saying search for ID_FIND_SAYING,
// find-by-parts for ID_FIND_BY_PARTS, the word-base manager for any other id. 0 when refused.
int RunToolDialog(int id, int arg);
