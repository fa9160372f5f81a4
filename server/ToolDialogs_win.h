// The tool windows the bar's commands start: the about box, the keymap window, the saying
// search and the find-by-parts dialog. Each runs modally but the keymap window, which is
// made on first use, owned by the bar and kept.
#pragma once

#include <windows.h>

INT_PTR RunAboutDialog(HWND owner);
// The keymap window, made on first use; null when it cannot be made.
HWND GetKeymapWindow();
// `byHotKey`: the request came from the text service's hot key.
INT_PTR RunFindSayingDialog(HWND owner, int byHotKey);
INT_PTR RunFindByPartsDialog(HWND owner);
