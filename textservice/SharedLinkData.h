// Link state shared by every process of the logon session that loads the service: the last
// key sent and the server window. Paths are never kept here: any process that loads the
// service could write them, so each process computes its own (LinkPaths.cpp).
#pragma once

#include <windows.h>

constexpr size_t kLinkPathSize = 260;

struct SharedLinkData {
    LONG lastVirtualKey;
    HWND serverWindow;
};

// The one instance, in the module's shared data section.
SharedLinkData& LinkData();
