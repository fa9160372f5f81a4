/*
 * Shows a hint pane: a single top-most, non-activating popup, made on first use and kept, that
 * draws a GBK text converted to UTF-16, word-wrapped and centred in a filled, outlined box with an
 * optional close box. ShowInfoMsgPane measures the text with the pane font, sizes the pane to the
 * wrapped text plus a caption height and a small frame, places it within the work area and shows
 * it. PaintPane draws only from what that call left in g_pane. The window is disabled, so a left
 * click arrives through WM_SETCURSOR and goes to ClickInfoMsgPane, which hides a closable pane
 * when the click is in its close box.
 */
#include "InfoMsgPane_win.h"

#include <cstring>
#include <string>

#include "CodePage.h"
#include "MsgBoxLayout.h"
#include "ServerFonts_win.h"
#include "UiUtilities_win.h"

namespace {

constexpr wchar_t kPaneClass[] = L"MsgPane";
constexpr wchar_t kPaneName[] = L"InfoMsgPane";
constexpr COLORREF kPaneFill = RGB(254, 251, 215);
constexpr COLORREF kPaneOutline = RGB(131, 124, 161);
constexpr COLORREF kPaneText = RGB(0, 0, 255);
// Only the first placement: SetWindowPos in ShowInfoMsgPane moves and resizes the pane before it
// is ever shown.
constexpr int kFirstX = 100;
constexpr int kFirstY = 100;
constexpr int kFirstWidth = 200;
constexpr int kFirstHeight = 100;
// The wrap width is the pane width less this margin.
constexpr int kWrapMargin = 10;
// Added to both the width and the height, together with one caption height.
constexpr int kFrameRoom = 4;

// State of the one pane: ShowInfoMsgPane sets it and PaintPane reads it. textSize is the wrapped
// text's extent, measured at show time.
struct InfoPaneState {
    HWND window = nullptr;
    std::u16string text;
    bool closable = false;
    SIZE textSize = {};
};

InfoPaneState g_pane;

// Measuring and painting both come through here, so they use the same font, with the stock GUI
// font when the server's GBK font is null.
HFONT PaneFont() {
    HFONT font = ServerUiFonts().GbkFont();
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// On Windows, char16_t and wchar_t are both 16-bit UTF-16 units, so the buffer is passed as it is.
const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

bool MakePane() {
    if (g_pane.window != nullptr) {
        return true;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = InfoMsgPaneWndProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kPaneClass;
    RegisterClassW(&windowClass);  // already registered by an earlier pane is fine
    // WS_DISABLED keeps clicks from arriving as ordinary mouse messages, and WS_EX_NOACTIVATE
    // keeps the pane from taking activation from the application being typed in.
    g_pane.window = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                    kPaneClass, kPaneName, WS_POPUP | WS_DISABLED, kFirstX,
                                    kFirstY, kFirstWidth, kFirstHeight, nullptr, nullptr,
                                    instance, nullptr);
    return g_pane.window != nullptr;
}

// The close box: half a caption high, an eighth of a caption from the top and right edges.
RECT CloseBox(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int side = caption / 2;
    const int inset = caption / 8;
    // A caption of 23 gives side 11 and inset 2, so in a client 200 wide the box spans x 187 to
    // 198 and y 2 to 13.
    return {client.right - inset - side, inset, client.right - inset, inset + side};
}

void PaintPane(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client = {};
    GetClientRect(window, &client);
    HBRUSH fill = CreateSolidBrush(kPaneFill);
    HPEN outline = CreatePen(PS_SOLID, 1, kPaneOutline);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, outline);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // The close box is outlined with the same pen and fill, then crossed by two diagonals drawn
    // just inside its corners.
    if (g_pane.closable) {
        const RECT box = CloseBox(window);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        MoveToEx(dc, box.left + 2, box.top + 2, nullptr);
        LineTo(dc, box.right - 2, box.bottom - 2);
        MoveToEx(dc, box.right - 3, box.top + 2, nullptr);
        LineTo(dc, box.left + 1, box.bottom - 2);
    }
    // The old pen and brush go back into the DC before the made ones are deleted, because GDI
    // objects still selected must not be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
    DeleteObject(fill);

    HGDIOBJ oldFont = SelectObject(dc, PaneFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kPaneText);
    RECT text = {0, 0, g_pane.textSize.cx, g_pane.textSize.cy};
    // The measured text is centred in the client: a 180 by 40 text in a 207 by 67 client starts at
    // (13, 13).
    OffsetRect(&text, (client.right - text.right) / 2, (client.bottom - text.bottom) / 2);
    DrawTextW(dc, AsWide(g_pane.text), static_cast<int>(g_pane.text.size()), &text,
              DT_WORDBREAK | DT_CENTER);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

}  // namespace

HWND InfoMsgPaneWindow() {
    return g_pane.window;
}

int ShowInfoMsgPane(HWND owner, int x, int y, const char* text, int closable) {
    if (!MakePane()) {
        return 0;
    }
    // A null text is shown as an empty pane.
    g_pane.text = GbkToWideString(text != nullptr ? text : "", -1);
    g_pane.closable = closable != 0;

    RECT work = {};
    GetWorkArea(work, false);
    HDC dc = GetDC(g_pane.window);
    HGDIOBJ oldFont = SelectObject(dc, PaneFont());
    SIZE letter = {};
    GetTextExtentPoint32W(dc, L"X", 1, &letter);
    // The height of an X plus a tenth is the line height: a letter 16 high gives 17.
    const int lineHeight = letter.cy * 11 / 10;
    // The width rule takes the GBK byte count, not the length of the converted text.
    const int textBytes = text != nullptr ? static_cast<int>(strlen(text)) : 0;
    const int width = InfoPaneWidth(textBytes, letter.cx, lineHeight, work.right - work.left);
    // With DT_CALCRECT and DT_WORDBREAK the width stays and the bottom becomes the wrapped height;
    // a pane 300 wide wraps its text at 290.
    RECT wrapped = {0, 0, width - kWrapMargin, 0};
    DrawTextW(dc, AsWide(g_pane.text), static_cast<int>(g_pane.text.size()), &wrapped,
              DT_WORDBREAK | DT_CALCRECT);
    SelectObject(dc, oldFont);
    ReleaseDC(g_pane.window, dc);
    g_pane.textSize = {wrapped.right - wrapped.left, wrapped.bottom - wrapped.top};

    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const UiSize pane = {g_pane.textSize.cx + caption + kFrameRoom,
                         g_pane.textSize.cy + caption + kFrameRoom};
    const UiPoint place =
        PlaceInfoPane({x, y}, pane, {work.left, work.top, work.right, work.bottom});
    // The spot the pane covered is invalidated in the owner's client, so the owner repaints what
    // the moved pane uncovers.
    if (owner != nullptr) {
        RECT old = {};
        GetWindowRect(g_pane.window, &old);
        ScreenRectToClient(owner, old);
        InvalidateRect(owner, &old, TRUE);
    }
    SetWindowPos(g_pane.window, HWND_TOPMOST, place.x, place.y, pane.cx, pane.cy,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Repainted even when the size stays the same, because the text may have changed.
    InvalidateRect(g_pane.window, nullptr, TRUE);
    return 1;
}

void HideInfoMsgPane() {
    // The window is only hidden, never destroyed, so the next ShowInfoMsgPane reuses it.
    g_pane.text.clear();
    if (g_pane.window != nullptr) {
        ShowWindow(g_pane.window, SW_HIDE);
    }
}

void ClickInfoMsgPane(POINT screen) {
    if (g_pane.window == nullptr) {
        return;
    }
    ScreenToClient(g_pane.window, &screen);
    const RECT box = CloseBox(g_pane.window);
    // A click on a pane that is not closable does nothing.
    if (g_pane.closable && PtInRect(&box, screen)) {
        HideInfoMsgPane();
    }
}

LRESULT CALLBACK InfoMsgPaneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            PaintPane(window);
            return 0;
        case WM_SETCURSOR: {
            // The pane is disabled, so clicks arrive only as this notice.
            if (HIWORD(lParam) != WM_LBUTTONDOWN) {
                // Any other mouse message over the pane only sets the arrow cursor, and TRUE tells
                // the system that the cursor is set.
                SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
                return TRUE;
            }
            POINT cursor = {};
            GetCursorPos(&cursor);
            // The notice carries no point, so the click's position is read from the cursor.
            ClickInfoMsgPane(cursor);
            return TRUE;
        }
        // Escape hides the pane, whether it is closable or not.
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                HideInfoMsgPane();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
