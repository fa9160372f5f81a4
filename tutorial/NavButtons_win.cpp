// The buttons paint themselves in their subclass procedure; the button class still handles
// clicks, so each press reaches the window as an ordinary WM_COMMAND.
#include "NavButtons_win.h"

#include "GlyphText_win.h"
#include "ShowState_win.h"
#include "ShowTexts.h"
#include "resources/TavorinResources.h"

namespace tutorial {
namespace {

// Bottom margin for every button row; LayoutNavButtons also uses it as the gap between the
// next-page button and the right edge.
constexpr int kBottomGap = 8;
constexpr int kButtonGap = 4;
constexpr int kDragHandleGap = 24;
constexpr int kLanguageRightGap = 18;
constexpr int kNavButtonIds[] = {IDC_CLOSE, IDC_PAUSE, IDC_PREV_PAGE, IDC_NEXT_PAGE, IDC_LANGUAGE,
                                 IDC_CONTENTS};
// The order fixes each button's slot in Show().buttonPressed. IDC_LANGUAGE is absent, so its
// pressed state is never stored and always reads false.
constexpr int kStatefulIds[] = {IDC_PREV_PAGE, IDC_PAUSE, IDC_CONTENTS, IDC_NEXT_PAGE, IDC_CLOSE};

// One class for all six buttons, so one original procedure.
WNDPROC g_buttonClassProc = nullptr;

// Linear search that maps a button id to its buttonPressed slot, for example IDC_CONTENTS gives 2,
// and gives -1 for any id outside kStatefulIds.
int StateSlot(int id) {
    for (int i = 0; i < 5; ++i) {
        if (kStatefulIds[i] == id) {
            return i;
        }
    }
    return -1;
}

SIZE ControlSize(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void MoveControl(HWND control, int x, int y) {
    SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The red arrow triangles, built from the size of the next-page button.
void BuildArrowRegions(SIZE next, int prevWidth) {
    ShowState& show = Show();
    const int w = static_cast<int>(next.cx), h = static_cast<int>(next.cy);
    // top is 3 for even heights and 2 for odd ones, and middle lies halfway between top and h-4.
    // For example, w=30 and h=24 give top 3 and middle 3+(24-4-3)/2=11, so the next arrow is
    // (8,20),(8,3),(20,11).
    const int top = h % 2 == 0 ? 3 : 2;
    const int middle = top + (h - 4 - top) / 2;
    const POINT nextPoints[] = {{w / 3 - 2, h - 4}, {w / 3 - 2, top}, {2 * w / 3, middle}};
    // The previous arrow mirrors the next one inside the previous button's width. With prevWidth
    // 30 and w 30, base is 30-8-2=20 and tip is 30-20-2=8.
    const int base = prevWidth - (w / 3 - 2) - 2;
    const int tip = prevWidth - 2 * w / 3 - 2;
    const POINT prevPoints[] = {{base, h - 4}, {base, top}, {tip, middle}};
    // Any regions from an earlier layout are deleted before new ones are created, so repeated
    // layouts do not keep old GDI regions allocated.
    for (HRGN* region : {&show.nextArrowRegion, &show.prevArrowRegion}) {
        if (*region) {
            DeleteObject(*region);
        }
    }
    show.nextArrowRegion = CreatePolygonRgn(nextPoints, 3, ALTERNATE);
    // Only the next arrow is nudged one pixel right; the previous arrow is left where the mirrored
    // points put it.
    OffsetRgn(show.nextArrowRegion, 1, 0);
    show.prevArrowRegion = CreatePolygonRgn(prevPoints, 3, ALTERNATE);
}

// The button is drawn sunken while its stored pressed flag is set, which is why WM_LBUTTONDOWN/UP
// record that flag before repainting.
void DrawFrame(HDC dc, RECT rect, int id) {
    UINT state = DFCS_BUTTONPUSH;
    if (GetNavButtonState(id)) {
        state |= DFCS_PUSHED;
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, state);
}

// Two bars are drawn inside a 4-pixel inset, in the first and last thirds. A 24-wide button leaves
// 16, so third is 5: the left bar covers [l,l+5) and the right bar covers [l+9,l+14).
void DrawPauseBars(HDC dc, RECT rect) {
    InflateRect(&rect, -4, -4);
    const int third = (rect.right - rect.left) / 3;
    RECT left = {rect.left, rect.top, rect.left + third, rect.bottom};
    RECT right = {rect.left + 2 * third - 1, rect.top, rect.left + 3 * third - 1, rect.bottom};
    FillRect(dc, &left, Show().redBrush);
    FillRect(dc, &right, Show().redBrush);
}

void DrawContentsLines(HDC dc, RECT rect) {
    HPEN pen = CreatePen(PS_SOLID, 2, kRedColor);
    HGDIOBJ old = SelectObject(dc, pen);
    // Integer division at each step: a width of 30 gives 30/8=3, then 12, then 4, so the rows sit
    // at top+4, +8 and +12. Each row is a short dash followed by a longer line.
    const int spacing = ((rect.right - rect.left) / 8 * 4) / 3;
    for (int row = 1; row <= 3; ++row) {
        const int y = rect.top + row * spacing;
        MoveToEx(dc, rect.left + 6, y, nullptr);
        LineTo(dc, rect.left + 8, y);
        MoveToEx(dc, rect.left + 12, y, nullptr);
        LineTo(dc, rect.right - 7, y);
    }
    // The old pen is restored before the new one is deleted, so the DC is never left holding a
    // deleted pen.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Gets no push frame, so it clears its own background. Two check boxes are stacked in the two
// halves, and the box for the current language is checked. For a=40, half is 20, box is 16 and top
// is 2.
void DrawLanguageToggle(HDC dc, RECT rect) {
    FillRect(dc, &rect, Show().pageBrush);
    const int a = rect.bottom - rect.top;
    const int half = a / 2, box = a * 2 / 5, top = (half - box) / 2;
    const bool chinese = Show().pages.IsChinese();
    RECT upper = {3, top, 3 + box, top + box};
    RECT lower = {3, half + top, 3 + box, half + top + box};
    DrawFrameControl(dc, &upper, DFC_BUTTON, DFCS_BUTTONCHECK | (chinese ? DFCS_CHECKED : 0));
    DrawFrameControl(dc, &lower, DFC_BUTTON, DFCS_BUTTONCHECK | (chinese ? 0 : DFCS_CHECKED));
    TextRunArgs args;
    args.singleLine = true;
    DrawTextRun(dc, box + 8, (half - box) / 6, kChineseLabel, args);
    DrawTextRun(dc, box + 8, half, kEnglishLabel, args);
}

// Paints the button itself and keeps the pressed flags current. Every message except WM_PAINT
// still goes on to the class procedure, so clicks keep producing WM_COMMAND.
LRESULT CALLBACK NavButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const int id = GetDlgCtrlID(button);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(button, &paint);
            DrawNavButton(button, dc);
            EndPaint(button, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            // A press sets the flag and a release clears it. The repaint then shows the frame
            // sunken or raised.
            SetNavButtonState(id, message == WM_LBUTTONDOWN);
            InvalidateRect(button, nullptr, TRUE);
            break;
        case WM_MOUSEMOVE:
            // Repaints only while the button is held, so the sunken frame is redrawn as the mouse
            // moves.
            if (GetNavButtonState(id)) {
                InvalidateRect(button, nullptr, TRUE);
            }
            break;
        default:
            break;
    }
    return CallWindowProcA(g_buttonClassProc, button, message, wParam, lParam);
}

}  // namespace

// Must run before NavButtonProc receives messages, because it sets the procedure that
// NavButtonProc forwards to. A second call finds g_buttonClassProc already set, so it keeps the
// class procedure instead of storing NavButtonProc.
void SubclassNavButtons(HWND window) {
    for (int id : kNavButtonIds) {
        HWND button = GetDlgItem(window, id);
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NavButtonProc)));
        if (g_buttonClassProc == nullptr) {
            g_buttonClassProc = previous;
        }
    }
}

// Anchors the controls to the bottom edge. Close and contents sit at the left. From the right edge
// come next, then pause, then previous, then the drag handle. The language toggle sits above next.
void LayoutNavButtons(HWND window, int width, int height) {
    HWND close = GetDlgItem(window, IDC_CLOSE);
    HWND contents = GetDlgItem(window, IDC_CONTENTS);
    HWND next = GetDlgItem(window, IDC_NEXT_PAGE);
    HWND language = GetDlgItem(window, IDC_LANGUAGE);
    HWND pause = GetDlgItem(window, IDC_PAUSE);
    HWND prev = GetDlgItem(window, IDC_PREV_PAGE);
    HWND handle = GetDlgItem(window, IDC_DRAG_HANDLE);
    // Gives the y that puts a control's bottom kBottomGap above the client height. For example,
    // height 440 and a 24-high control give 408.
    auto bottomRow = [height](HWND control) {
        return height - static_cast<int>(ControlSize(control).cy) - kBottomGap;
    };

    const SIZE closeSize = ControlSize(close);
    MoveControl(close, 4, bottomRow(close));
    MoveControl(contents, closeSize.cx + 16, bottomRow(close));

    const SIZE nextSize = ControlSize(next);
    const int nextX = width - nextSize.cx - kBottomGap;
    const int nextY = bottomRow(next);
    MoveControl(next, nextX, nextY);
    ShowWindow(next, SW_SHOW);
    // The arrow regions depend on the button sizes, so they are rebuilt here before the buttons
    // next paint.
    BuildArrowRegions(nextSize, ControlSize(prev).cx);

    const SIZE languageSize = ControlSize(language);
    MoveControl(language, width - languageSize.cx - kLanguageRightGap, nextY - kButtonGap - languageSize.cy);

    const int pauseX = nextX - kButtonGap - ControlSize(pause).cx;
    MoveControl(pause, pauseX, bottomRow(pause));
    // The resource hides it like the other page buttons; shown here, or it could never be pressed.
    ShowWindow(pause, SW_SHOW);
    const int prevX = pauseX - kButtonGap - ControlSize(prev).cx;
    MoveControl(prev, prevX, bottomRow(prev));
    // The previous-page button is shown only away from the first page.
    ShowWindow(prev, Show().position.currentPage != 0 ? SW_SHOW : SW_HIDE);

    MoveControl(handle, prevX - kDragHandleGap, bottomRow(handle));
}

// The language toggle is drawn without a push frame. Every other button gets DrawFrame first and
// then its own red glyph on top.
void DrawNavButton(HWND button, HDC dc) {
    RECT rect;
    GetClientRect(button, &rect);
    const int id = GetDlgCtrlID(button);
    if (id == IDC_LANGUAGE) {
        DrawLanguageToggle(dc, rect);
        return;
    }
    DrawFrame(dc, rect, id);
    switch (id) {
        case IDC_PREV_PAGE:
            FillRgn(dc, Show().prevArrowRegion, Show().redBrush);
            break;
        case IDC_NEXT_PAGE:
            FillRgn(dc, Show().nextArrowRegion, Show().redBrush);
            break;
        case IDC_PAUSE:
            DrawPauseBars(dc, rect);
            break;
        case IDC_CONTENTS:
            DrawContentsLines(dc, rect);
            break;
        case IDC_CLOSE:
            InflateRect(&rect, -4, -4);
            FillRect(dc, &rect, Show().redBrush);
            break;
        default:
            break;
    }
}

// Ids without a slot are ignored.
void SetNavButtonState(int id, bool pressed) {
    const int slot = StateSlot(id);
    if (slot >= 0) {
        Show().buttonPressed[slot] = pressed;
    }
}

bool GetNavButtonState(int id) {
    const int slot = StateSlot(id);
    return slot >= 0 && Show().buttonPressed[slot];
}

}  // namespace tutorial
