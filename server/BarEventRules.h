// The control bar's pointer and timer decisions: the tray icon's click toggling, the command
// of a clicked cell, the hover tip's steps and the expiry of the engine's tip. Portable, so
// that the tick-count arithmetic is tested natively.
#pragma once

#include <cstdint>

// Clicks closer than this make a double click on the tray icon.
constexpr uint32_t kTrayDoubleClickMs = 500;
// A menu cell clicked this soon after a popup closed is the click that closed it.
constexpr uint32_t kPopupReopenDelayMs = 600;
constexpr int kTipShowAfterMs = 1000;
constexpr int kTipHideAfterMs = 7000;

// The tick counts of the last two left clicks on the tray icon, newest first.
struct TrayClicks {
    uint32_t last = 0;
    uint32_t beforeLast = 0;
};

// Whether a left click at `now` toggles the bar: not when it is the second click of a double
// click. The click is remembered either way.
bool TakeTrayClick(TrayClicks& clicks, uint32_t now);

// The command a released click on the bar's cell posts, 0 for none; the menu cells only when
// the last popup closed at least the reopen delay ago (tick counts, either order).
int CellClickCommand(uint32_t cell, uint32_t now, uint32_t lastPopupClose);

enum class HoverStep { Nothing, EndHover, ShowTip, HideTip };

// One hover tick after the hover time was advanced: what to do for the hit cell (0 none).
HoverStep DecideHoverTick(uint32_t hitCell, int tipState, int hoverTimeMs);

// Whether the engine's tip shown at `tipTime` with a positive lifetime has lived it out.
bool TipHasExpired(int lifetimeSeconds, int64_t tipTime, int64_t now);
