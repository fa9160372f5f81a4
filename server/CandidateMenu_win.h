// The owner-drawn popup menu of candidate texts that the input panes pop at the cursor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One item per text (GBK): command ids[i], or i + 1 without ids; menu flags[i] when given. An
// empty text is a separator when its flag is MF_SEPARATOR and is skipped otherwise. The owner
// (the bar when null) receives WM_MEASUREITEM and WM_DRAWITEM and hands them to
// MeasureMenuItem and DrawMenuItem. With `returnCommand` the chosen id (0 when dismissed) is
// returned, else the menu's success and the command reaches the owner as WM_COMMAND.
int TrackCandidateMenu(HWND owner, const std::vector<std::string>& texts,
                       const std::vector<UINT>* ids, const std::vector<UINT>* flags,
                       bool returnCommand);
