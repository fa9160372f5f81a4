// Small window, clipboard and file functions that the server's windows, dialogs and engine
// host share. Each reports failure by its result and shows no message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// With `wholeScreen` the desktop's rectangle; otherwise the system work area (the desktop
// less 10 pixels at the bottom when the system has none) less the task bar. The work area is
// looked up at most once in kWorkAreaLifetimeMs and remembered in between: asking the task
// bar for its place costs the shell a round of work, and the panes are placed at every key.
void GetWorkArea(RECT& area, bool wholeScreen);
constexpr DWORD kWorkAreaLifetimeMs = 2000;
// Drops the remembered work area: the system announced a change of the work area, the
// display or the task bar.
void ForgetWorkArea();
// Whether a window above `window` in the stacking order overlaps `area` (screen
// coordinates), leaving out those `passes` lets through. A hidden one counts: it may be shown
// where it stands. A window that overlaps nothing looks the same above or below, so a raise
// or a restack is needed only when this holds.
bool IsCoveredFromAbove(HWND window, const RECT& area, bool (*passes)(HWND above));
// SetWindowPos(HWND_TOPMOST) with `flags` for a window that the caller repaints whole after
// each move. Left out when the window is visible, would keep its place and size, and no
// window above it but those `passes` lets through overlaps it; such a window is moved without
// a restack and without its old pixels copied. Flags other than SWP_NOACTIVATE,
// SWP_SHOWWINDOW, SWP_NOMOVE and SWP_NOSIZE always go to the system as they are.
// True when the window was moved with its old pixels discarded: the system then asks for a
// paint of its whole client area, and the caller need not.
bool PlaceTopmostWindow(HWND window,
                        int x,
                        int y,
                        int width,
                        int height,
                        UINT flags,
                        bool (*passes)(HWND above));
// Converts both corners from screen to the window's client coordinates; returns 1.
int ScreenRectToClient(HWND window, RECT& rect);
// 1 when an item of the menu's top level carries the command id.
int MenuHasCommand(HMENU menu, UINT commandId);
// Shows and enables, or hides and disables, a dialog control and repaints around it.
void ShowDlgItem(HWND dialog, int controlId, bool show);

// Puts GBK text on the clipboard as CF_TEXT and, unless `noUnicode`, as CF_UNICODETEXT, with
// the locale of the output script. `length` ≤ 0: up to the NUL. 1 on success.
int PutTextOnClipboard(const char* text, int length, bool noUnicode);

// A movable, shared, zero-filled block of `allocated` bytes holding `size` bytes of `data`;
// null when it cannot be had.
HGLOBAL CopyToGlobal(const void* data, size_t size, size_t allocated);
// Hands the block to the open clipboard, or frees it when the clipboard refuses it.
bool PlaceOnClipboard(UINT format, HGLOBAL block);

struct ClipboardText {
    std::string bytes;
    int codePageUsed = -1;    // the code page the text was converted to, or the locale's
    int localeCodePage = -1;  // the code page of the clipboard's locale, when it carries one
};
// The clipboard's text in `codePage` (950 or 936); false when there is none.
bool GetClipboardText(ClipboardText& out, int codePage);

// Clears the hidden and/or read-only attribute when the file has it; 1 when it changed.
int ClearReadOnly(const char* path, bool readOnly, bool hidden);
void MakeFileWritable(const char* path);
// 0 when the file was deleted.
int ForceDeleteFile(const char* path);
// The free bytes available to the caller on the path's volume; 0 when it cannot be had.
int GetFreeDiskSpace(const char* path, uint64_t& freeBytes);
