// Link state shared by every process of the logon session that loads the service: the server
// window last found. Any process that loads the service can write it, so it is only a
// candidate that ServerTrust.h checks before use; typed keys and paths are never kept here
// (each process keeps its own, LinkPaths.cpp).
#pragma once

#include <windows.h>

constexpr size_t kLinkPathSize = 260;

struct SharedLinkData {
    HWND serverWindow;
};

// The one instance, in the module's shared data section.
SharedLinkData& LinkData();
