// Every navigation sends a timer tick so that the new page's display time starts, then paints
// the window at once.
#include "ShowWindow_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "NavButtons_win.h"
#include "PagePainter_win.h"
#include "ShowState_win.h"
#include "ShowTexts.h"
#include "resources/TavorinResources.h"

namespace tutorial {
namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerMilliseconds = 20;
// Stored in drag.last to mean that no focus frame is on the screen yet; HasDragFrame compares
// against it.
constexpr POINT kNoDragMark = {-10000, -10000};

// SendMessage rather than PostMessage, so OnTimer has already run for the new page by the time the
// caller goes on to paint.
void SendTick(HWND window) {
    SendMessageA(window, WM_TIMER, kTimerId, 0);
}

void ShowButton(HWND window, int id, bool visible) {
    ShowWindow(GetDlgItem(window, id), visible ? SW_SHOW : SW_HIDE);
}

// FALSE keeps the background unerased, and UpdateWindow sends WM_PAINT straight away instead of
// waiting for the queue.
void PaintNow(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

// Every case that breaks out paints at the end; close and unknown ids return before the paint.
void OnCommand(HWND window, int id) {
    ShowState& show = Show();
    switch (id) {
        case IDC_PREV_PAGE:
            // The tick is sent only when the page really changed. Going back always leaves a page
            // after this one, so Next is shown, and Prev is hidden on page 0.
            if (GoToPreviousPage(&show.pages, &show.position)) {
                SendTick(window);
            }
            ShowButton(window, IDC_NEXT_PAGE, true);
            ShowButton(window, IDC_PREV_PAGE, show.position.currentPage > 0);
            break;
        case IDC_NEXT_PAGE:
            if (GoToNextPage(&show.pages, &show.position)) {
                SendTick(window);
            }
            ShowButton(window, IDC_PREV_PAGE, true);
            // Next is hidden on the last page, Count() - 1; for a five-page set that is page 4.
            ShowButton(window, IDC_NEXT_PAGE, show.position.currentPage < show.pages.Count() - 1);
            break;
        case IDC_PAUSE:
            // OnTimer returns at once while this flag is set, so automatic advancing stops.
            show.position.paused = true;
            break;
        case IDC_CONTENTS:
            GoToContents(&show.pages, &show.position);
            ShowButton(window, IDC_PREV_PAGE, true);
            SendTick(window);
            break;
        case IDC_LANGUAGE:
            // This erases the background (TRUE), unlike PaintNow; the PaintNow after the switch
            // then paints at once.
            show.pages.Select(!show.pages.IsChinese());
            InvalidateRect(window, nullptr, TRUE);
            break;
        case IDC_CLOSE:
            // A negative page ends RunMessageLoop's while condition.
            show.position.currentPage = -1;
            PostMessageA(window, WM_NULL, 0, 0);  // wake the loop so that it sees the end
            return;
        default:
            return;
    }
    PaintNow(window);
}

// Runs every 20 ms from the timer, and synchronously from SendTick. Advance re-enters OnCommand
// through IDC_NEXT_PAGE, which sends a further tick of its own.
void OnTimer(HWND window) {
    ShowState& show = Show();
    if (show.position.paused) {
        return;
    }
    // AutoAdvance is given the wall clock in whole seconds.
    switch (AutoAdvance(&show.pages, show.position, static_cast<int64_t>(std::time(nullptr)))) {
        case TimerAction::DisplayStarted:
            InvalidateRect(window, nullptr, FALSE);
            break;
        case TimerAction::Advance:
            SendMessageA(window, WM_COMMAND, IDC_NEXT_PAGE, 0);
            break;
        case TimerAction::None:
            break;
    }
}

void OnInitDialog(HWND window) {
    ShowState& show = Show();
    show.window = window;
    SetTimer(window, kTimerId, kTimerMilliseconds, nullptr);
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(show.icon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(show.icon));
    SetWindowTextA(window, kWindowCaption);
    // Centers the window, clamped at 0 so that its top-left corner stays on screen; on a
    // 1920-pixel-wide screen, x = (1920 - 640) / 2 = 640.
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2);
    SetWindowPos(window, nullptr, x, y, kWindowWidth, kWindowHeight, SWP_NOZORDER);
    SubclassNavButtons(window);
    LayoutNavButtons(window, kWindowWidth, kWindowHeight);
}

// Contains is checked before indexing Pages(), so a page of -1 after close never indexes the
// vector.
bool IsOnContentsPage() {
    const ShowState& show = Show();
    return show.pages.Contains(show.position.currentPage) &&
           show.pages.Pages()[show.position.currentPage].pageId == kContentsPageId;
}

RECT DragHandleRect(HWND window) {
    RECT rect;
    GetWindowRect(GetDlgItem(window, IDC_DRAG_HANDLE), &rect);
    // A RECT is laid out as two POINTs, so mapping 2 points converts the handle's screen rectangle
    // into client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The focus rectangle shows the window moved by (pointer - drag start), in screen pixels.
void DrawDragFrame(HWND window, POINT pointer) {
    const DragState& drag = Show().drag;
    RECT frame;
    GetWindowRect(window, &frame);
    OffsetRect(&frame, pointer.x - drag.start.x, pointer.y - drag.start.y);
    HDC screen = GetDC(nullptr);
    // DrawFocusRect XORs, so drawing the same frame twice erases it.
    DrawFocusRect(screen, &frame);
    ReleaseDC(nullptr, screen);
}

bool HasDragFrame(const DragState& drag) {
    return drag.last.x != kNoDragMark.x || drag.last.y != kNoDragMark.y;
}

void OnLeftButtonDown(HWND window, POINT point) {
    ShowState& show = Show();
    // A contents entry takes precedence; HitTestContents returns 0 for a miss. Otherwise a press
    // on the handle starts a drag, and any other press advances one page.
    if (IsOnContentsPage()) {
        const int page = HitTestContents(window, point.x, point.y);
        if (page != 0) {
            GoToPage(&show.pages, page, &show.position);
            SendTick(window);
            InvalidateRect(window, nullptr, TRUE);
            show.drag.moved = false;
            return;
        }
    }
    const RECT handle = DragHandleRect(window);
    if (PtInRect(&handle, point)) {
        show.drag.start = point;
        show.drag.last = kNoDragMark;
        show.drag.dragging = true;
        // Capture keeps WM_MOUSEMOVE and WM_LBUTTONUP coming while the pointer is outside the
        // window.
        SetCapture(window);
    } else {
        SendMessageA(window, WM_COMMAND, IDC_NEXT_PAGE, 0);
    }
    show.drag.moved = false;
}

void OnMouseMove(HWND window, POINT point) {
    DragState& drag = Show().drag;
    if (!drag.dragging) {
        return;
    }
    // Moves of one pixel or less from the last frame are ignored: last (100, 100) and point (101,
    // 100) sum to 1. With last at kNoDragMark, the first move always passes.
    if (std::abs(point.x - drag.last.x) + std::abs(point.y - drag.last.y) <= 1) {
        return;
    }
    const bool atStart = point.x == drag.start.x && point.y == drag.start.y;
    // Before any frame is drawn, a move back onto the start point draws nothing.
    if (!HasDragFrame(drag) && atStart) {
        return;
    }
    if (HasDragFrame(drag)) {
        DrawDragFrame(window, drag.last);  // XOR: erases the previous frame
    }
    DrawDragFrame(window, point);
    drag.last = point;
    drag.moved = true;
}

void OnLeftButtonUp(HWND window, POINT point) {
    DragState& drag = Show().drag;
    ReleaseCapture();
    drag.dragging = false;
    // Without a drawn frame there is nothing to erase and no move.
    if (!drag.moved) {
        return;
    }
    if (HasDragFrame(drag)) {
        DrawDragFrame(window, drag.last);
    }
    // The window moves only when the pointer is more than 2 pixels from the start: start (10, 10)
    // and release at (11, 12) give 1 + 2 = 3, so it moves.
    if (std::abs(point.x - drag.start.x) + std::abs(point.y - drag.start.y) > 2) {
        DragWindowBy(window, point);
    }
    drag.moved = false;
}

BOOL OnSetCursor(HWND window) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    const bool onEntry = IsOnContentsPage() && HitTestContents(window, point.x, point.y) != 0;
    HCURSOR wanted = onEntry ? Show().handCursor : LoadCursor(nullptr, IDC_ARROW);
    // A null hand cursor leaves the cursor alone, and a cursor that is already set is not set
    // again.
    if (wanted != nullptr && GetCursor() != wanted) {
        SetCursor(wanted);
    }
    // A dialog procedure returns its message result through DWLP_MSGRESULT; TRUE tells the system
    // that the cursor is set, so the default arrow does not replace it.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

POINT PointOf(LPARAM lParam) {
    // These macros sign-extend, so a captured pointer left of or above the client area gives
    // negative coordinates.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

void DragWindowBy(HWND window, POINT pointer) {
    DragState& drag = Show().drag;
    RECT rect;
    GetWindowRect(window, &rect);
    // The window moves by pointer minus start. Resetting start to pointer makes a later call move
    // only by the further offset.
    SetWindowPos(window, nullptr, rect.left + pointer.x - drag.start.x, rect.top + pointer.y - drag.start.y,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    drag.start = pointer;
}

// TRUE marks a message as handled; FALSE passes it to the default dialog handling. Double clicks
// count as clicks, so fast clicking still turns one page per click, and the right button goes
// back.
INT_PTR CALLBACK ShowDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(window);
            return TRUE;
        case WM_COMMAND:
            OnCommand(window, LOWORD(wParam));
            return TRUE;
        case WM_TIMER:
            OnTimer(window);
            return TRUE;
        case WM_PAINT:
            PaintShow(window);
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnLeftButtonDown(window, PointOf(lParam));
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(window, PointOf(lParam));
            return TRUE;
        case WM_LBUTTONUP:
            OnLeftButtonUp(window, PointOf(lParam));
            return TRUE;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            SendMessageA(window, WM_COMMAND, IDC_PREV_PAGE, 0);
            return TRUE;
        case WM_SETCURSOR:
            return OnSetCursor(window);
        default:
            return FALSE;
    }
}

}  // namespace tutorial
