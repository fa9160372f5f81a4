// A small read-only window showing a text file with wrapped lines: what the detail command
// shows when the text editor is not beside the program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Opens a window on the GBK text file (its name as caption); the window closes itself and
// lives on after its opener; `onClosed` (when set) runs when it is destroyed. Null when the
// file cannot be read or the window not made (`onClosed` then never runs).
HWND ShowTextFileWindow(const std::string& path,
                        HWND owner,
                        std::function<void()> onClosed = nullptr);
