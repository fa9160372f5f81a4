// Page turning and the automatic advance, apart from the window that shows the pages.
#pragma once

#include <cstdint>

#include "PageSet.h"

namespace tutorial {

constexpr int kAutoAdvanceSeconds = 120;
constexpr int kMaxCommandLine = 259;

struct ShowPosition {
    int currentPage = 0;  // -1 ends the program
    bool paused = false;
};

// "-CN" gives Chinese; a command line holding "EN" anywhere, or no C at all, gives English.
bool WantsChinese(const char* commandLine);

// Each returns true when the current page changed (the caller then starts its display time).
bool GoToNextPage(PageSet* pages, ShowPosition* position);
bool GoToPreviousPage(PageSet* pages, ShowPosition* position);
void GoToContents(PageSet* pages, ShowPosition* position);
void GoToPage(PageSet* pages, int page, ShowPosition* position);

enum class TimerAction {
    None,
    DisplayStarted,  // the page's display time began: repaint it
    Advance,         // its time is up: turn to the next page
};

// One tick of the auto-advance clock for the current page; `now` in seconds since 1970.
TimerAction AutoAdvance(PageSet* pages, const ShowPosition& position, int64_t now,
                        int autoAdvanceSeconds = kAutoAdvanceSeconds);

}  // namespace tutorial
