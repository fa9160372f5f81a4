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
// The tray icon and its tip follow the input mode: 中 for Chinese, 英 for Western input.
void ShowTrayMode(bool isChineseMode);
void CreatePaneFonts(int forInterface);
void UpdateMenuChecks();

// The input panes (keys, candidates, arrow, forecast); their state is g_paneState
// (panes/PaneState_win.h). CreateInputPanes returns 1, or 0 when a class or window could not
// be made.
int CreateInputPanes(HINSTANCE instance, HWND parent);
void DestroyInputPanes();
// 1 hides the keys, candidate and forecast panes together; 0 shows and places them.
void RepositionInputPanes(int hide);
// SW_SHOWNOACTIVATE or SW_HIDE for the candidate panes and the arrow beside them.
void ShowChoicePanes(int showCommand);
// Moves the candidate panes and the arrow; 0 when the rows cannot be laid out.
int MoveChoicePanes(int x, int y, int width, int height, UINT flags);
void RepaintChoicePanes();
// The anchor of every pane: the last caret point, or a point above the bar when there is no
// caret or no floating prompt. Always 1.
int GetCaretAnchor(int ignored, POINT* point);
// Turn an anchor into the pane's position, in place.
void PlaceKeysPane(POINT* point);
void PlaceChoicePanes(POINT* point);
void PositionForecastPane(POINT* point);
// Size, place and show the panes for the engine's current texts.
void LayoutInputPane(int noPlace);
int LayoutCandidatePanes(const char* text, int flags, int value, int spare, int extra);
void LayoutForecastPane();
int ShowForecastPane(int show);
// Forgets the column widths measured for the last candidate line.
void ClearPaneColumnWidths();
LRESULT CALLBACK InputPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- what the bar's key and caret messages read and change of the input panes ----
// The no-caret flag: 1 when the last caret message carried no position.
void SetPaneNoCaret(int noCaret);
bool IsKeysPaneShown();
bool AreChoicePanesShown();
bool IsForecastPaneVisible();
bool IsFirstChoicePaneVisible();
// Keep `position` as the pane's last one and move it there (topmost, shown, not activated,
// not sized), unless it already stands there; false when nothing moved.
bool MoveKeysPaneTo(POINT position);
bool MoveChoicePanesTo(POINT position);
// 1 when the symbol pane takes the key; with `test` it only answers.
int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test);

class PaneGdiSet;
// The live colours, fonts and brushes of the input panes.
PaneGdiSet& InputPaneGdiSet();
// The floating hint pane: GBK `text` near the screen point (x, y), with a close box when
// `closable`; the part of `owner` (may be null) it covered before is repainted. 1 when shown,
// 0 when the pane cannot be made. HideInfoMsgPane empties its text and hides it.
int ShowInfoMsgPane(HWND owner, int x, int y, const char* text, int closable);
void HideInfoMsgPane();
