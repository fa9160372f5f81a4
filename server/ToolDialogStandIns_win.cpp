// Stand-in for the find-by-parts dialog until it is built: it opens nothing.
#include "ToolDialogs_win.h"

INT_PTR RunFindByPartsDialog(HWND) { return IDCANCEL; }
