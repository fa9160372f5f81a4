// The tool dialogs the bar's commands start that are not built yet: the saying search and the
// find-by-parts dialog, both modal.
#pragma once

#include <windows.h>

// `byHotKey`: the request came from the text service's hot key.
INT_PTR RunFindSayingDialog(HWND owner, int byHotKey);
INT_PTR RunFindByPartsDialog(HWND owner);
