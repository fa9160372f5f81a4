// The panes and the bar's companions that start-up and shut-down create and destroy in order:
// status pane, tip pane, tray icon, pane fonts, menu checks, input panes.
#pragma once

#include <windows.h>

void CreateStatusPane();
void DestroyStatusPane();
void CreateTipPane();
void DestroyTipPane();
// 1 adds the tray icon; 0 removes it and forgets that the exchange file's first values were
// written, so that a later start writes them anew.
void SetTrayIcon(int add);
void CreatePaneFonts(int forInterface);
void UpdateMenuChecks();
void CreateInputPanes();
void DestroyInputPanes();
// 1 hides the keys, candidate and forecast panes together; 0 shows and places them.
void RepositionInputPanes(int hide);
// The floating hint pane: GBK `text` near the screen point (x, y), with a close box when
// `closable`; the part of `owner` (may be null) it covered before is repainted. 1 when shown,
// 0 when the pane cannot be made. HideInfoMsgPane empties its text and hides it.
int ShowInfoMsgPane(HWND owner, int x, int y, const char* text, int closable);
void HideInfoMsgPane();
