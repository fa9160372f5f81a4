// Stand-ins for the panes and fonts: start-up and shut-down call them in their order; each is
// replaced by the real one as that pane is built.
#include "Panes_win.h"

#include "ColorPrefsFile.h"
#include "PaneGdiSet.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"

void CreatePaneFonts(int) {}

void CreateInputPanes() {}

void DestroyInputPanes() {}

void RepositionInputPanes(int) {}

void SetPaneNoCaret(int) {}

int GetCaretAnchor(int, POINT*) { return 1; }

bool IsKeysPaneShown() { return false; }

bool AreChoicePanesShown() { return false; }

bool IsForecastPaneVisible() { return false; }

bool IsFirstChoicePaneVisible() { return false; }

void PlaceKeysPane(POINT*) {}

void PlaceChoicePanes(POINT*) {}

bool MoveKeysPaneTo(POINT) { return false; }

bool MoveChoicePanesTo(POINT) { return false; }

int HandleSymbolPaneKey(int, int, int, int) { return 0; }

PaneGdiSet& InputPaneGdiSet() {
    static PaneGdiSet panes(ServerUiFonts(), g_folders.data + kColorPrefsFileName);
    return panes;
}
