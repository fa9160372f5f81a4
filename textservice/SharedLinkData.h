// Link state shared by every process of the logon session that loads the service: the paths
// of the exchange file and the trace log, the last key sent and the server window.
#pragma once

#include <windows.h>

constexpr size_t kLinkPathSize = 260;

struct SharedLinkData {
    volatile LONG exchangePathReady;  // raised with interlocked steps; 16 bits were enough
    char logPath[kLinkPathSize];
    char exchangePath[kLinkPathSize];
    LONG lastVirtualKey;
    HWND serverWindow;
    volatile LONG logPathReady;
};

// The one instance, in the module's shared data section.
SharedLinkData& LinkData();
