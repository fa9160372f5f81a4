// A small read-only window showing a text file with wrapped lines: what the detail command
// shows when the text editor is not beside the program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Opens a window on the GBK text file under `caption` (what it shows, for the person: the
// file's name tells them nothing); the window closes itself and lives on after its opener;
// `onClosed` (when set) runs when it is destroyed. Null when the file cannot be read or the
// window not made (`onClosed` then never runs).
HWND ShowTextFileWindow(const std::string& path,
                        const std::u16string& caption,
                        HWND owner,
                        std::function<void()> onClosed = nullptr);
