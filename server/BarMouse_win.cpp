// The mouse on the control bar: the hover tip, pressing and releasing a cell, and dragging the
// bar by its grip or by a cell the cursor left while the button was down.
#include "BarCells.h"
#include "BarEventRules.h"
#include "BarMessages_win.h"
#include "BarPanes_win.h"
#include "ControlBar_win.h"
#include "CtrlBarState_win.h"
#include "MainFrame_win.h"
#include "ServerState_win.h"

namespace {

// Press modes.
constexpr int kPressInCell = 0;
// The button is still down but the cursor has left the pressed cell, so the press now drags the
// bar and gives no command on release.
constexpr int kPressLeftCell = 1;
// The grip was pressed: every move drags the bar and the release gives no command.
constexpr int kPressGrip = 2;

POINT CursorPos() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    return cursor;
}

// The hit is stored in g_ctrlBar.hitCell, so OnBarLButtonUp chooses its command from the cell of
// the last hit test.
UINT HitTestCursor(HWND bar, POINT cursor) {
    g_ctrlBar.hitCell = HitTestBarButton(bar, cursor);
    return g_ctrlBar.hitCell;
}

// Keeps the grabbed point's offset from the bar's top-left corner, and the bar's size, so DragStep
// and the release put that same point under the cursor.
void TakeDragOffset(HWND bar, POINT cursor) {
    RECT rect = {};
    GetWindowRect(bar, &rect);
    g_ctrlBar.dragOffset = {cursor.x - rect.left, cursor.y - rect.top};
    g_ctrlBar.barSize = {rect.right - rect.left, rect.bottom - rect.top};
}

void SetDragState(HWND bar, LONG state) {
    SetWindowLongW(bar, kDragStateIndex, state);
}

// The bar moves only from the second move on, so a click that trembles does not shift it.
void DragStep(HWND bar, POINT cursor) {
    const LONG state = GetWindowLongW(bar, kDragStateIndex);
    if ((state & kDragMoving) != 0) {
        SetWindowPos(bar, nullptr, cursor.x - g_ctrlBar.dragOffset.x,
                     cursor.y - g_ctrlBar.dragOffset.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if ((state & kDragButtonDown) != 0) {
        SetDragState(bar, state | kDragMoving);
    }
}

// Restarts the hover from nothing; SetTimer with the same id replaces a running hover timer rather
// than adding one.
void StartHover() {
    g_ctrlBar.hoverTimeMs = 0;
    g_ctrlBar.tipState = 0;
    g_ctrlBar.hoverTimerId =
        SetTimer(g_barWindow, kHoverTimerId, static_cast<UINT>(g_ctrlBar.hoverIntervalMs), nullptr);
}

void HideTip() {
    if (g_tipPane != nullptr) {
        ShowWindow(g_tipPane, SW_HIDE);
    }
}

void HoverMove(HWND bar, POINT cursor) {
    const UINT hit = HitTestCursor(bar, cursor);
    // Moving within the same cell, or still outside every cell, changes nothing.
    if (hit == g_ctrlBar.hoveredCell) {
        return;
    }
    // Entering a cell from outside starts the hover. Moving between cells with a tip up sets the
    // time to the show threshold, so one tick's interval makes it exceed 1000 and the tip is
    // shown.
    if (g_ctrlBar.hoveredCell == 0) {
        StartHover();
    } else if (hit != 0 && g_ctrlBar.tipState != 0) {
        // The new cell's tip follows at the next tick.
        g_ctrlBar.hoverTimeMs = kTipShowAfterMs;
        g_ctrlBar.tipState = 0;
    }
    g_ctrlBar.hoveredCell = hit;
}

void PressedMove(HWND bar, POINT cursor) {
    const UINT hit = HitTestCursor(bar, cursor);
    // Leaving the pressed cell from an in-cell press repaints the cell unpressed and takes a fresh
    // offset. The drag state is reset to button-down, so this DragStep only marks moving and the
    // bar moves from the next move.
    if (hit != g_ctrlBar.pressedCell) {
        if (g_ctrlBar.pressMode == kPressInCell) {
            PaintBarButtons(bar, nullptr, g_ctrlBar.pressedCell);
            TakeDragOffset(bar, cursor);
            SetDragState(bar, kDragButtonDown);
        }
        g_ctrlBar.pressMode = kPressLeftCell;
        DragStep(bar, cursor);
    } else if (g_ctrlBar.pressMode == kPressLeftCell) {
        PaintBarButtons(bar, nullptr, g_ctrlBar.pressedCell | BarCellFlag::Pressed);
        SetDragState(bar, kDragButtonDown);
        g_ctrlBar.pressMode = kPressInCell;
        DragStep(bar, cursor);
    }
}

}  // namespace

// Receives the mouse message carried by WM_SETCURSOR; a right button release opens the options
// menu.
void OnBarSetCursor(HWND bar, UINT mouseMessage) {
    const POINT cursor = CursorPos();
    const UINT hit = HitTestCursor(bar, cursor);
    if (mouseMessage == WM_RBUTTONUP) {
        TrackBarMenu(BarMenu::Options);
        return;
    }
    if (mouseMessage == WM_LBUTTONDOWN) {
        // The tip goes at the next hover tick.
        g_ctrlBar.hoverTimeMs = kTipHideAfterMs;
        g_ctrlBar.tipState = 1;
        // With the capture, moves and the release outside the bar still reach it.
        SetCapture(bar);
        TakeDragOffset(bar, cursor);
        SetDragState(bar, kDragButtonDown);
        g_ctrlBar.pressedCell = hit;
        // Only the grip sets a press mode here; any other press keeps the in-cell mode that every
        // release leaves behind.
        if (hit == BarCellFlag::Grip) {
            g_ctrlBar.pressMode = kPressGrip;
        }
        // The pressed flag is kept in hitCell and is masked off again at the release.
        g_ctrlBar.hitCell = hit | BarCellFlag::Pressed;
        PaintBarButtons(bar, nullptr, hit | BarCellFlag::Pressed);
        g_ctrlBar.buttonDown = true;
        return;
    }
    const LPCWSTR shape = hit == BarCellFlag::Grip ? IDC_SIZEALL : IDC_ARROW;
    SetCursor(LoadCursorW(nullptr, shape));
}

void OnBarMouseMove(HWND bar) {
    const POINT cursor = CursorPos();
    // A grip press drags on every move, whatever buttonDown says.
    if (g_ctrlBar.pressMode == kPressGrip) {
        DragStep(bar, cursor);
    } else if (!g_ctrlBar.buttonDown) {
        HoverMove(bar, cursor);
    } else {
        PressedMove(bar, cursor);
    }
}

void OnBarLButtonUp(HWND bar) {
    ReleaseCapture();
    // A release without a press seen on the bar only gives up the capture.
    if (!g_ctrlBar.buttonDown) {
        return;
    }
    g_ctrlBar.buttonDown = false;
    const POINT cursor = CursorPos();
    // After a grip or left-cell press the bar settles at the last cursor position with its stored
    // size, but only if it was really moving.
    if (g_ctrlBar.pressMode != kPressInCell) {
        if ((GetWindowLongW(bar, kDragStateIndex) & kDragMoving) != 0) {
            MoveWindow(bar, cursor.x - g_ctrlBar.dragOffset.x, cursor.y - g_ctrlBar.dragOffset.y,
                       g_ctrlBar.barSize.cx, g_ctrlBar.barSize.cy, TRUE);
        }
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    } else {
        // Posted rather than run here, so the command is handled after this mouse message returns.
        const int command = CellClickCommand(g_ctrlBar.hitCell & ~BarCellFlag::Pressed,
                                             GetTickCount(), g_ctrlBar.lastPopupClose);
        if (command != 0) {
            PostMessageW(bar, WM_COMMAND, static_cast<WPARAM>(command), 0);
        }
    }
    // Also after a drag: a press mode left standing would keep the hover from coming back.
    PaintBarButtons(bar, nullptr, g_ctrlBar.pressedCell);
    SetDragState(bar, 0);
    g_ctrlBar.pressMode = kPressInCell;
}

void OnHoverTick(HWND bar) {
    // Time advances before the decision; unlike HitTestCursor, this hit test leaves hitCell
    // unchanged.
    g_ctrlBar.hoverTimeMs += g_ctrlBar.hoverIntervalMs;
    const POINT cursor = CursorPos();
    const UINT hit = HitTestBarButton(bar, cursor);
    switch (DecideHoverTick(hit, g_ctrlBar.tipState, g_ctrlBar.hoverTimeMs)) {
        case HoverStep::EndHover:
            // Clearing hoveredCell makes the next move into a cell take HoverMove's starting
            // branch again.
            KillTimer(bar, kHoverTimerId);
            g_ctrlBar.hoverTimerId = 0;
            g_ctrlBar.tipState = -1;
            g_ctrlBar.hoverTimeMs = 0;
            g_ctrlBar.hoveredCell = 0;
            HideTip();
            break;
        case HoverStep::ShowTip:
            // Hover time restarts at 0 with the tip shown, so the tip is hidden once more than
            // 7000 ms of ticks have passed.
            g_ctrlBar.hoverTimerId = SetTimer(bar, kHoverTimerId,
                                              static_cast<UINT>(g_ctrlBar.hoverIntervalMs), nullptr);
            g_ctrlBar.tipState = 1;
            g_ctrlBar.hoverTimeMs = 0;
            ShowButtonTip(hit, cursor);
            break;
        case HoverStep::HideTip:
            g_ctrlBar.hoverTimeMs = 0;
            // State 2 keeps the tip hidden while the cursor stays on the bar's cells, because
            // DecideHoverTick answers Nothing for it.
            g_ctrlBar.tipState = 2;
            HideTip();
            break;
        case HoverStep::Nothing:
            break;
    }
}
