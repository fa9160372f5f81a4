// The splash window shown while the server starts. Its title is how the text service knows
// that a server is starting and must not be started again.
#pragma once

#include <windows.h>

// False when its window class cannot be registered.
bool CreateSplashWnd(HINSTANCE instance);
void DestroySplashWnd();
