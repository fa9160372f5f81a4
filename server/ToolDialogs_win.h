// The find-by-parts dialog the bar's command starts, not built yet: modal.
#pragma once

#include <windows.h>

INT_PTR RunFindByPartsDialog(HWND owner);
