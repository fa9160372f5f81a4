// The server's icon in the task bar's notification area; its clicks come to the bar window.
#pragma once

#include <cstdint>

#include "Panes_win.h"

// The notification message of the tray icon (lParam: the mouse message).
constexpr uint32_t WM_SRV_TRAYNOTIFY = 0x401;
