// Stand-ins for the tool dialogs until they are built: each opens nothing.
#include "ToolDialogs_win.h"

INT_PTR RunFindSayingDialog(HWND, int) { return IDCANCEL; }

INT_PTR RunFindByPartsDialog(HWND) { return IDCANCEL; }
