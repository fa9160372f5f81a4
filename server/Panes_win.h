// The panes and the bar's companions that start-up and shut-down create and destroy in order:
// status pane, tip pane, tray icon, pane fonts, menu checks, input panes.
#pragma once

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
