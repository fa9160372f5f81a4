/*
 * Gathers small Windows helpers for the server's windows. They cover a work-area lookup remembered
 * for a short time in one process-wide record, and a top-down walk of the stacking order that
 * decides whether a topmost move may skip its restack. They also cover clipboard, dialog-control
 * and file-attribute helpers. The clipboard writers pair CopyToGlobal with PlaceOnClipboard
 * between OpenClipboard and CloseClipboard, so each block ends either owned by the clipboard or
 * freed. GetClipboardText reads the clipboard's locale first, then prefers the Unicode text
 * converted to the wanted code page, and otherwise falls back to the raw CF_TEXT bytes.
 */
#include "UiUtilities_win.h"

#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "CodePage.h"
#include "PathFiles.h"
#include "PathFiles_win.h"
#include "ServerState_win.h"

namespace {

constexpr int kWorkAreaFallbackBottom = 10;
constexpr int kShowDlgItemRaise = 40;
constexpr int kShowDlgItemMargin = 10;
// These are the locale ids put on the clipboard beside the text, chosen by the traditional-output
// setting.
constexpr LCID kTraditionalLocale = 1028;
constexpr LCID kSimplifiedLocale = 2052;

RECT DesktopRect() {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return desktop;
}

// SubtractRect and IntersectRect expect left ≤ right and top ≤ bottom, so reversed corners are
// swapped first.
RECT Normalised(RECT rect) {
    if (rect.left > rect.right) {
        std::swap(rect.left, rect.right);
    }
    if (rect.top > rect.bottom) {
        std::swap(rect.top, rect.bottom);
    }
    return rect;
}

bool IsTraditionalOutput() {
    return g_imeSettings[ImeIndex::FanTi] != 0;
}

// The clipboard's block of `format` copied out; empty when it is missing.
template <typename Unit>
std::basic_string<Unit> ReadClipboardUnits(UINT format) {
    std::basic_string<Unit> text;
    // The caller must already hold the clipboard open. The block stays the clipboard's, so it is
    // only unlocked here, never freed.
    HANDLE block = GetClipboardData(format);
    if (block == nullptr) {
        return text;
    }
    const auto* units = static_cast<const Unit*>(GlobalLock(block));
    if (units != nullptr) {
        // The block may hold no terminator: read no further than its size.
        const size_t capacity = GlobalSize(block) / sizeof(Unit);
        size_t length = 0;
        while (length < capacity && units[length] != 0) {
            ++length;
        }
        text.assign(units, length);
        GlobalUnlock(block);
    }
    return text;
}

}  // namespace

// The size must not exceed allocated. Because the block is zero-filled, the bytes past `size` form
// a terminator; PutTextOnClipboard asks for one extra byte for CF_TEXT and two for UTF-16. If the
// lock fails, the block is freed and null is returned.
HGLOBAL CopyToGlobal(const void* data, size_t size, size_t allocated) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, allocated);
    if (block == nullptr) {
        return nullptr;
    }
    void* target = GlobalLock(block);
    if (target == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, data, size);
    GlobalUnlock(block);
    return block;
}

// A null block (a failed CopyToGlobal) passes straight through as false, so the two calls can be
// chained. Once SetClipboardData succeeds, the system owns the block.
bool PlaceOnClipboard(UINT format, HGLOBAL block) {
    if (block == nullptr) {
        return false;
    }
    if (SetClipboardData(format, block) == nullptr) {
        GlobalFree(block);
        return false;
    }
    return true;
}

namespace {

// The single remembered lookup, shared by every caller through Remembered() and reset by
// ForgetWorkArea.
struct RememberedWorkArea {
    bool isKnown = false;
    DWORD lookedUpAt = 0;  // GetTickCount of the lookup
    RECT area = {};
};

RememberedWorkArea& Remembered() {
    static RememberedWorkArea remembered;
    return remembered;
}

// SubtractRect removes the bar only when it spans a whole side of the area. For example, area
// 0,0,1920,1080 less bar 0,1040,1920,1080 gives 0,0,1920,1040. A bar that covers the area entirely
// leaves the area as it was, because SubtractRect then returns false. Without a task bar window or
// its position, the area is kept unchanged.
void LookUpWorkArea(RECT& area) {
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) || IsRectEmpty(&area)) {
        area = DesktopRect();
        area.bottom -= kWorkAreaFallbackBottom;
    }
    APPBARDATA taskBar = {};
    taskBar.cbSize = sizeof taskBar;
    taskBar.hWnd = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskBar.hWnd == nullptr || !SHAppBarMessage(ABM_GETTASKBARPOS, &taskBar) ||
        IsRectEmpty(&taskBar.rc)) {
        return;
    }
    const RECT work = Normalised(area);
    const RECT bar = Normalised(taskBar.rc);
    RECT rest = {};
    if (SubtractRect(&rest, &work, &bar)) {
        area = rest;
    }
}

}  // namespace

void ForgetWorkArea() {
    Remembered().isKnown = false;
}

// The whole-screen rectangle is never remembered. It neither uses nor refreshes the remembered
// work area.
void GetWorkArea(RECT& area, bool wholeScreen) {
    if (wholeScreen) {
        area = DesktopRect();
        return;
    }
    RememberedWorkArea& remembered = Remembered();
    const DWORD now = GetTickCount();
    // Unsigned difference: right across the tick count's wrap.
    if (remembered.isKnown && now - remembered.lookedUpAt < kWorkAreaLifetimeMs) {
        area = remembered.area;
        return;
    }
    LookUpWorkArea(area);
    // The stamp is the time of the lookup. Calls within the next 2000 ms get this area even if the
    // task bar has moved, unless ForgetWorkArea is called.
    remembered = {true, now, area};
}

namespace {

// Shared state of one EnumWindows walk. The walk notes whether it reached `window` or stopped
// earlier at an overlapping window.
struct CoverSearch {
    HWND window;
    const RECT* area;
    bool (*passes)(HWND above);
    bool isReached = false;
    bool isCovered = false;
};

// EnumWindows lists top-level windows from the top of the stacking order down. Reaching the window
// itself stops the walk, since everything after it lies below. Visibility is not checked, so
// hidden windows count. Returning FALSE ends the enumeration at the first overlap that `passes`
// rejects.
BOOL CALLBACK CheckWindowAbove(HWND above, LPARAM search) {
    auto& s = *reinterpret_cast<CoverSearch*>(search);
    if (above == s.window) {
        s.isReached = true;
        return FALSE;
    }
    RECT rect = {};
    RECT common = {};
    if (!s.passes(above) && GetWindowRect(above, &rect) && IntersectRect(&common, &rect, s.area)) {
        s.isCovered = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool IsCoveredFromAbove(HWND window, const RECT& area, bool (*passes)(HWND above)) {
    // The top-level windows from the top down to this one, listed at once (a step from window
    // to window would ask the window system at each).
    CoverSearch search{window, &area, passes};
    EnumWindows(CheckWindowAbove, reinterpret_cast<LPARAM>(&search));
    // A window not among the top-level ones is taken as covered: the caller then restacks.
    return search.isCovered || !search.isReached;
}

namespace {

// The flags of a plain move besides position and size; any other asks for more than a move.
constexpr UINT kPlainMoveFlags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;

// Where the window will stand once the move is done: the asked place and size, or the
// current ones for what the flags leave alone.
RECT PlacedRect(const RECT& now, int x, int y, int width, int height, UINT flags) {
    // For example, take now = 100,100,300,150 with x=120, y=80, width 50 and height 20. The move
    // gives 120,80,320,130, and the resize then gives 120,80,170,100. With SWP_NOSIZE the result
    // stays 120,80,320,130.
    RECT placed = now;
    if ((flags & SWP_NOMOVE) == 0)
        OffsetRect(&placed, x - now.left, y - now.top);
    if ((flags & SWP_NOSIZE) == 0) {
        placed.right = placed.left + width;
        placed.bottom = placed.top + height;
    }
    return placed;
}

}  // namespace

bool PlaceTopmostWindow(HWND window,
                        int x,
                        int y,
                        int width,
                        int height,
                        UINT flags,
                        bool (*passes)(HWND above)) {
    if (window == nullptr)
        return false;
    // Only a visible window with plain-move flags gets the shortcut. Any other flag goes unchanged
    // to SetWindowPos with a restack.
    if ((flags & ~kPlainMoveFlags) == 0 && IsWindowVisible(window)) {
        RECT now = {};
        GetWindowRect(window, &now);
        const RECT placed = PlacedRect(now, x, y, width, height, flags);
        if (!IsCoveredFromAbove(window, placed, passes)) {
            if (EqualRect(&placed, &now))
                return false;  // nothing on screen would change
            // Nothing above overlaps the new place, so the restack can be skipped. The old pixels
            // need not be copied because the caller repaints the whole window.
            flags |= SWP_NOZORDER | SWP_NOCOPYBITS;
        }
    }
    // True needs both a successful SetWindowPos and SWP_NOCOPYBITS in the flags, whether set just
    // above or passed by the caller.
    return SetWindowPos(window, HWND_TOPMOST, x, y, width, height, flags) != FALSE &&
           (flags & SWP_NOCOPYBITS) != 0;
}

int ScreenRectToClient(HWND window, RECT& rect) {
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(window, &corners[0]);
    ScreenToClient(window, &corners[1]);
    rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return 1;
}

// Only top-level items are checked. If GetMenuItemCount fails it returns -1, the loop does not
// run, and the result is 0.
int MenuHasCommand(HMENU menu, UINT commandId) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (GetMenuItemID(menu, i) == commandId) {
            return 1;
        }
    }
    return 0;
}

// The repaint rectangle is the control's rectangle measured from the dialog's outer corner, raised
// 40 pixels at the top and widened 10 on every side. For example, a control at screen
// 200,300-300,320 in a dialog at 100,100 gives 90,150,210,230.
void ShowDlgItem(HWND dialog, int controlId, bool show) {
    HWND control = GetDlgItem(dialog, controlId);
    if (control == nullptr) {
        return;
    }
    ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    EnableWindow(control, show ? TRUE : FALSE);
    RECT dialogRect = {};
    RECT controlRect = {};
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(control, &controlRect);
    OffsetRect(&controlRect, -dialogRect.left, -dialogRect.top);
    controlRect.top -= kShowDlgItemRaise;
    InflateRect(&controlRect, kShowDlgItemMargin, kShowDlgItemMargin);
    InvalidateRect(dialog, &controlRect, TRUE);
}

// CF_TEXT gets the bytes followed by a zero. The Unicode copy is converted with code page 950 when
// traditional output is on and 936 otherwise, and gets a zero char16_t after it. The result is 1
// if either text format was placed; a failure to place the locale is ignored.
int PutTextOnClipboard(const char* text, int length, bool noUnicode) {
    if (text == nullptr) {
        return 0;
    }
    const size_t bytes = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
    if (!OpenClipboard(nullptr)) {
        return 0;
    }
    // EmptyClipboard clears the old formats and makes this process the clipboard's owner. Without
    // it, SetClipboardData would fail.
    if (!EmptyClipboard()) {
        CloseClipboard();
        return 0;
    }
    const bool traditional = IsTraditionalOutput();
    bool placed = PlaceOnClipboard(CF_TEXT, CopyToGlobal(text, bytes, bytes + 1));
    if (!noUnicode) {
        const std::u16string wide = GbkToWideString(text, static_cast<int>(bytes),
                                                     traditional ? 950 : 936);
        const size_t wideBytes = wide.size() * sizeof(char16_t);
        placed |= PlaceOnClipboard(CF_UNICODETEXT,
                                   CopyToGlobal(wide.data(), wideBytes, wideBytes + 2));
    }
    const LCID locale = traditional ? kTraditionalLocale : kSimplifiedLocale;
    PlaceOnClipboard(CF_LOCALE, CopyToGlobal(&locale, sizeof locale, sizeof locale));
    CloseClipboard();
    return placed ? 1 : 0;
}

// `out` is reset first, so a failure leaves its code pages at -1 and its bytes empty.
bool GetClipboardText(ClipboardText& out, int codePage) {
    out = ClipboardText();
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    if (IsClipboardFormatAvailable(CF_LOCALE)) {
        const std::basic_string<LCID> locale = ReadClipboardUnits<LCID>(CF_LOCALE);
        if (!locale.empty()) {
            const int language = LangIdToUiLanguage(LANGIDFROMLCID(locale[0]));
            out.localeCodePage = UiLanguageCodePage(language, 1);
        }
    }
    // The Unicode text is tried first except on a double-byte system that is not NT. It is
    // converted to 950 when asked for and to 936 for any other code page. Text for which
    // IsWidenedGbkText holds, or which fails to convert, falls through to CF_TEXT.
    const bool unicodeFirst = !g_systemLanguage.isDoubleByte || g_osVersion.isNt;
    if (unicodeFirst && IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        const std::u16string wide = ReadClipboardUnits<char16_t>(CF_UNICODETEXT);
        const int target = codePage == 950 ? 950 : 936;
        AString converted;
        if (!wide.empty() && !IsWidenedGbkText(wide.data(), static_cast<int>(wide.size())) &&
            WideToMultiByte(wide.data(), static_cast<int>(wide.size()), converted, target)) {
            out.bytes = static_cast<const char*>(converted);
            out.codePageUsed = target;
            CloseClipboard();
            return !out.bytes.empty();
        }
    }
    out.bytes = ReadClipboardUnits<char>(CF_TEXT);
    // The raw CF_TEXT bytes are not converted. They carry the locale's code page when the
    // clipboard had one, and -1 otherwise.
    if (out.localeCodePage >= 0) {
        out.codePageUsed = out.localeCodePage;
    }
    CloseClipboard();
    return !out.bytes.empty();
}

// SetFileAttributesW is called only when a requested attribute is actually set. For example,
// asking to clear read-only on a file that is not read-only returns 0 without writing anything.
int ClearReadOnly(const char* path, bool readOnly, bool hidden) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    DWORD cleared = attributes;
    if (readOnly) {
        cleared &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    }
    if (hidden) {
        cleared &= ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN);
    }
    return cleared != attributes && SetFileAttributesW(wide.c_str(), cleared) != 0 ? 1 : 0;
}

// This makes two attempts, one through the C runtime's mode and one through the attributes. It
// clears read-only and hidden and adds archive and temporary. Each failure is ignored.
void MakeFileWritable(const char* path) {
    const std::wstring wide = WidePath(path);
    _wchmod(wide.c_str(), _S_IREAD | _S_IWRITE);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    const DWORD kept = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY |
                                                         FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(wide.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY);
}

// The result is 0 when RemoveFile succeeds and -1 otherwise, whether or not the attributes could
// be changed.
int ForceDeleteFile(const char* path) {
    MakeFileWritable(path);
    return RemoveFile(path) ? 0 : -1;
}

// The fallback looks at the root of the path's drive letter. "D:\data" gives "D:\". A null path,
// or one without a drive letter such as a UNC path, gives "\", the current drive's root.
int GetFreeDiskSpace(const char* path, uint64_t& freeBytes) {
    if (path != nullptr && ReadFreeSpace(path, freeBytes)) {
        return 1;
    }
    char root[4] = "\\";
    if (path != nullptr && path[0] != '\0' && path[1] == ':') {
        root[0] = path[0];
        root[1] = ':';
        root[2] = '\\';
    }
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
        return 0;
    }
    // Counted in 64 bits: the product passes 4 GB on any disk of today.
    freeBytes = static_cast<uint64_t>(freeClusters) * sectorsPerCluster * bytesPerSector;
    return 1;
}
