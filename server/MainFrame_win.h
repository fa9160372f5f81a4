// The main frame: the object through which the popup menus and the commands use the bar
// window. Its menus and command handlers come with the popup menus; start-up attaches it to
// the bar and the exit detaches it.
#pragma once

#include "UiWindow.h"

class CMainFrame : public UiWindow {
  public:
    // Frees the owner-drawn popup menus (none yet).
    void DestroyMenus() {}
};
