// The control bar's process-wide state: its strip bitmap, hover and press tracking, the texts
// of its tip and status panes, and the flags that keep the bar's timers idle. The bar's
// message handling and its panes share it; it starts zeroed but for the bracketed values.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "KeyMessagePath.h"
#include "UiGeometry.h"

struct CtrlBarState {
    HBITMAP stripBitmap = nullptr;  // the cell images, loaded on first paint
    UINT_PTR mainTimerId = 0;
    UINT_PTR hoverTimerId = 0;
    int hoverIntervalMs = 40;  // [40]
    int hoverTimeMs = 0;
    int tipState = -1;  // -1 no cell hovered, 0 waiting, 1 shown, 2 hidden after its time
    UINT hoveredCell = 0;
    UINT hitCell = 0;
    UINT pressedCell = 0;
    int pressMode = 0;
    bool buttonDown = false;
    POINT dragOffset = {};
    SIZE barSize = {};
    RECT barRect = {};
    int tickCount = 0;
    DWORD lastPopupClose = 0;
    DWORD trayClicks[2] = {};
    bool dialogOpen = false;
    POINT lastCaret = {};
    // Set while the candidate popup menu runs: the timers stay idle meanwhile.
    bool candidateMenuUp = false;

    std::string tipText;  // GBK
    UiSize tipSize;
    std::string statusText;  // GBK
    UiSize statusSize;
};

extern CtrlBarState g_ctrlBar;

// The key path's latch and answer memo, from one key message to the next.
extern KeyPathState g_keyPath;

// The client window that has the keyboard focus now (0 when none is known).
FocusWindow CurrentClientFocus();

// Whether a key is held now (the asynchronous key state); tests give their own. An empty
// function restores the system's.
using KeyHeldProbe = std::function<bool(int vk)>;
void SetKeyHeldProbe(KeyHeldProbe probe);
