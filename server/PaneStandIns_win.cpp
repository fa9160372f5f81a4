// Stand-ins for the panes, fonts, tray icon and menus: start-up and shut-down call them in
// their order; each is replaced by the real one as that pane is built. Only the tray icon's
// removal already has a duty: it ends the exchange file's "first values written" state.
#include "ExchangeLink_win.h"
#include "Panes_win.h"

void CreateStatusPane() {}

void DestroyStatusPane() {}

void CreateTipPane() {}

void DestroyTipPane() {}

void SetTrayIcon(int add) {
    if (add == 0) {
        InitImeDat(1);
    }
}

void CreatePaneFonts(int) {}

void UpdateMenuChecks() {}

void CreateInputPanes() {}

void DestroyInputPanes() {}

void RepositionInputPanes(int) {}

int ShowInfoMsgPane(HWND, int, int, const char*, int) {
    return 0;
}

void HideInfoMsgPane() {}
