/*
 * Runs the modeless keymap window. One instance lives in a file-scope pointer, created by the
 * first ToggleKeymapWindow and afterwards only shown or hidden until DestroyKeymapWindow. Each
 * paint loads the keyboard bitmap from the server folder, draws it and, on a monochrome bitmap,
 * recopies each label area in its tint. Mouse capture feeds KeymapDrag, so the window can be
 * dragged by any point of its client area.
 */
#include "ShowKeymap_win.h"

#include <memory>
#include <string>

#include "BarPanes_win.h"
#include "CodePage.h"
#include "DialogIds.h"
#include "ServerState_win.h"
#include "UiUtilities_win.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTurquoise = RGB(0, 206, 209);
constexpr COLORREF kLabelBlue = RGB(0, 0, 255);
constexpr COLORREF kLabelBrown = RGB(165, 98, 34);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr char kPictureFile[] = "keymapPY.bmp";

// Owns the single keymap window; it stays null until first use and after a failed creation.
std::unique_ptr<CShowKeymap> g_keymapWindow;

// Skips empty or inverted rectangles. It creates and deletes a brush on each call, so no GDI
// object outlives the call.
void FillRect(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    if (left >= right || top >= bottom) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(color);
    RECT rect = {left, top, right, bottom};
    ::FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

// The size is fixed at construction from the current frame and caption metrics.
CShowKeymap::CShowKeymap(HWND parent) : CChnDlg(IDD_SHOW_KEYMAP, parent) {
    m_size = KeymapWindowSize({GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
                               GetSystemMetrics(SM_CYCAPTION)});
}

BOOL CShowKeymap::OnInitDialog() {
    CChnDlg::OnInitDialog();
    RECT work = {};
    GetWorkArea(work, false);
    const PixelPoint place =
        KeymapWindowPlace({work.left, work.top, work.right, work.bottom}, m_size);
    SetWindowPos(Handle(), nullptr, place.x, place.y, m_size.x, m_size.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Cancel hides the window instead of ending the dialog, so the same instance serves the next
// toggle.
void CShowKeymap::OnCancel() {
    Hide();
}

void CShowKeymap::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

PixelPoint CShowKeymap::CursorOnScreen(LPARAM lParam) const {
    // Casting through short keeps negative client coordinates negative, which matters while the
    // mouse is captured outside the window.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Screen coordinates are needed because the drag offset is taken against GetWindowRect.
    ClientToScreen(Handle(), &point);
    return {point.x, point.y};
}

void CShowKeymap::Paint(HDC dc) {
    const COLORREF oldText = SetTextColor(dc, kBlack);
    const COLORREF oldBack = SetBkColor(dc, kTurquoise);
    RECT client = {};
    GetClientRect(Handle(), &client);
    // The bitmap is reloaded from the file on every paint and deleted at the end of it.
    const std::string path = g_folders.server + kPictureFile;
    auto picture = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // Zeroed, so when the file is missing the width and height stay 0 and the first fill covers
    // the whole client area.
    BITMAP info = {};
    if (picture != nullptr) {
        GetObjectW(picture, sizeof info, &info);
    }
    // Around the picture (or everywhere, when there is none) the window shows its colour.
    FillRect(dc, info.bmWidth, 0, client.right, client.bottom, kTurquoise);
    FillRect(dc, 0, info.bmHeight, info.bmWidth, client.bottom, kTurquoise);
    if (picture != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        // On a monochrome picture the text colour of the target tints each label. A colour
        // picture carries its own colours: copying its label areas would only shift them.
        if (info.bmBitsPixel == 1) {
            // In a monochrome-to-colour copy, 1 bits take the background colour and 0 bits the
            // text colour, so white keeps the paper and the text colour tints the glyphs.
            SetBkColor(dc, kWhite);
            for (const KeyLabelArea& area : KeymapLabelAreas()) {
                SetTextColor(dc, area.isBrown ? kLabelBrown : kLabelBlue);
                BitBlt(dc, area.targetX, area.y, kKeyLabelWidth, kKeyLabelHeight, memory,
                       area.sourceX, area.y, SRCCOPY);
            }
        }
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(picture);
    }
    // Restores the DC colours changed at the start, since the DC comes from BeginPaint.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

bool CShowKeymap::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Handle(), &paint);
            Paint(dc);
            EndPaint(Handle(), &paint);
            return true;
        }
        case WM_SHOWWINDOW:
            // A nonzero wParam means the window is being shown; the caption is refreshed at each
            // showing.
            if (wParam) {
                // The Chinese caption is the table's translation of the English one, so every
                // interface shows it in its own language (the Traditional one in traditional
                // characters).
                const AString caption = KeymapCaption(false);
                const std::u16string wide = TranslateDialogText(
                    GbkToWideString(caption.GetString(), caption.GetByteLength(), kCodePageGbk));
                SetWindowTextW(Handle(), reinterpret_cast<const wchar_t*>(wide.c_str()));
            }
            // Not handled, so default processing still shows the window.
            return false;
        case WM_CLOSE:
            Hide();
            return true;
        case WM_SYSKEYDOWN:
            // Alt+K arrives as a system key press, with the virtual key 'K'.
            if (wParam != 'K') {
                return false;
            }
            Hide();
            return true;
        case WM_KEYDOWN:
            if (wParam != VK_ESCAPE) {
                return false;
            }
            Hide();
            return true;
        case WM_LBUTTONDBLCLK:
            Hide();
            // A double click also clears the status bar text.
            ShowStatusText("");
            return true;
        case WM_LBUTTONDOWN: {
            // Capture makes moves and the release outside the window still reach it.
            SetCapture(Handle());
            RECT window = {};
            GetWindowRect(Handle(), &window);
            m_drag.Press(CursorOnScreen(lParam), {window.left, window.top});
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return true;
        }
        case WM_MOUSEMOVE:
            // Move yields nothing when no drag is active and on the first move after a press.
            if (const auto place = m_drag.Move(CursorOnScreen(lParam))) {
                SetWindowPos(Handle(), nullptr, place->x, place->y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Mouse moves are reported as handled even when no drag is active.
            return true;
        case WM_LBUTTONUP:
            ReleaseCapture();
            m_drag.Release();
            return true;
        default:
            break;
    }
    (void)result;
    return false;
}

// A failed Create resets the pointer, so the next call tries again. The window is shown without
// activation, so the input focus stays where it was.
void ToggleKeymapWindow(HWND parent) {
    if (!g_keymapWindow) {
        g_keymapWindow = std::make_unique<CShowKeymap>(parent);
        if (g_keymapWindow->Create() == nullptr) {
            g_keymapWindow.reset();
            return;
        }
    }
    HWND window = g_keymapWindow->Handle();
    ShowWindow(window, IsWindowVisible(window) ? SW_HIDE : SW_SHOWNOACTIVATE);
}

HWND KeymapWindowHandle() {
    return g_keymapWindow ? g_keymapWindow->Handle() : nullptr;
}

// Resetting the pointer destroys the window object; a later toggle creates a new one.
void DestroyKeymapWindow() {
    g_keymapWindow.reset();
}
