// Stand-ins for the tool windows until they are built: each opens nothing.
#include "ToolDialogs_win.h"

INT_PTR RunAboutDialog(HWND) { return IDCANCEL; }

HWND GetKeymapWindow() { return nullptr; }

INT_PTR RunFindSayingDialog(HWND, int) { return IDCANCEL; }

INT_PTR RunFindByPartsDialog(HWND) { return IDCANCEL; }
