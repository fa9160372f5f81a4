// The panes' window changes of one key message, made once its answer went back. The text
// service waits for the answer and then reads the exchange file; every move of a pane costs
// the window system a round of work, and the pane is painted only later anyway. So while a
// PaneChangesAfterAnswer lives, the panes' moves, shows, hides and repaints are gathered in
// their order and made, in that order, when it ends; in between, a question whether a pane
// shows, or about its size, is answered as if each change were made already. Outside one
// every change is made at once. Windows' thread only.
#pragma once

#include <windows.h>

#include <functional>

class PaneChangesAfterAnswer {
  public:
    // Begins gathering; within another one it joins that one.
    PaneChangesAfterAnswer();
    // The outermost one makes the gathered changes.
    ~PaneChangesAfterAnswer();
    PaneChangesAfterAnswer(const PaneChangesAfterAnswer&) = delete;
    PaneChangesAfterAnswer& operator=(const PaneChangesAfterAnswer&) = delete;
};

// Makes what was gathered and holds the gathering off while it lives: a message box's loop
// paints and dispatches meanwhile, and must find the panes as the person saw them.
class PaneChangesAtOnce {
  public:
    PaneChangesAtOnce();
    ~PaneChangesAtOnce();
    PaneChangesAtOnce(const PaneChangesAtOnce&) = delete;
    PaneChangesAtOnce& operator=(const PaneChangesAtOnce&) = delete;

  private:
    int m_heldDepth;
};

// The change `change` of `pane`, made now or gathered. `shows` tells what it does to the
// pane's visibility: 1 shows it, 0 hides it, -1 leaves it. `size`, when not null, is the
// pane's new window size (a move that sizes it).
void ChangePane(HWND pane, int shows, const SIZE* size, std::function<void()> change);
// The change `show` shows `pane` and does nothing else. Gathered, it is left out when a later
// change shows the pane by moving it, with no hide in between.
void ShowPane(HWND pane, std::function<void()> show);
// Whether changes are gathered and wait to be made.
bool ArePaneChangesPending();
// Whether the pane shows, gathered changes counted.
bool IsPaneShown(HWND pane);
// The pane's client size, gathered changes counted (the panes have no frame).
SIZE PaneClientSize(HWND pane);
