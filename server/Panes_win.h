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

// ---- what the bar's key and caret messages read and change of the input panes ----
// The no-caret flag: 1 when the last caret message carried no position.
void SetPaneNoCaret(int noCaret);
// The anchor of every pane: the last caret point, or a point beside the bar when there is no
// caret or no floating prompt. Always 1.
int GetCaretAnchor(int ignored, POINT* point);
bool IsKeysPaneShown();
bool AreChoicePanesShown();
bool IsForecastPaneVisible();
bool IsFirstChoicePaneVisible();
// Turn an anchor into the keys pane's or the candidate panes' position, in place.
void PlaceKeysPane(POINT* point);
void PlaceChoicePanes(POINT* point);
// Keep `position` as the pane's last one and move it there (topmost, shown, not activated,
// not sized), unless it already stands there; false when nothing moved.
bool MoveKeysPaneTo(POINT position);
bool MoveChoicePanesTo(POINT position);
// 1 when the symbol pane takes the key; with `test` it only answers.
int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test);

class PaneGdiSet;
// The live colours, fonts and brushes of the input panes.
PaneGdiSet& InputPaneGdiSet();
