/*
 * Moves the show through its pages and runs the auto-advance clock. Each turning function clears
 * paused and changes page only through EnterPage, which zeroes the shown flag of the old and new
 * page. AutoAdvance is called once per tick: its first tick on a page records the start time, and
 * later ticks compare the elapsed seconds against the limit. It returns what the window should do
 * rather than acting itself.
 */
#include "Navigation.h"

#include <cctype>
#include <string>

namespace tutorial {
namespace {

constexpr int kSecondsPerMinute = 60;

// Both the page left and the page entered restart their display time, so a page visited
// before never carries an old start time that would turn it away at once.
void EnterPage(PageSet* pages, int page, ShowPosition* position) {
    if (pages->Contains(position->currentPage)) {
        pages->Pages()[position->currentPage].shown = 0;
    }
    if (pages->Contains(page)) {
        pages->Pages()[page].shown = 0;
    }
    position->currentPage = page;
}

}  // namespace

bool WantsChinese(const char* commandLine) {
    // A null command line is treated as empty, and the copy is cut to kMaxCommandLine characters
    // before it is upper-cased.
    std::string upper(commandLine ? commandLine : "");
    if (upper.size() > kMaxCommandLine) {
        upper.resize(kMaxCommandLine);
    }
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // "EN" anywhere wins, then any C selects Chinese. So "-cn" gives true, "-en" gives false, and
    // an empty line gives false.
    if (upper.find("EN") != std::string::npos) {
        return false;
    }
    return upper.find('C') != std::string::npos;
}

bool GoToNextPage(PageSet* pages, ShowPosition* position) {
    position->paused = false;
    // Advances only from pages 0 to Count()-2. With 10 pages, page 9 returns false, and an empty
    // set always returns false. paused is cleared either way.
    if (position->currentPage < 0 || position->currentPage >= pages->Count() - 1) {
        return false;
    }
    EnterPage(pages, position->currentPage + 1, position);
    return true;
}

bool GoToPreviousPage(PageSet* pages, ShowPosition* position) {
    position->paused = false;
    // Steps back only from pages 1 to Count()-1.
    if (position->currentPage <= 0 || position->currentPage >= pages->Count()) {
        return false;
    }
    EnterPage(pages, position->currentPage - 1, position);
    return true;
}

void GoToContents(PageSet* pages, ShowPosition* position) {
    position->paused = false;
    // If no page starts the contents chapter, ChapterStart gives 0, so this goes to the first
    // page.
    EnterPage(pages, pages->ChapterStart(kContentsPageId), position);
}

void GoToPage(PageSet* pages, int page, ShowPosition* position) {
    position->paused = false;
    EnterPage(pages, page, position);
}

TimerAction AutoAdvance(PageSet* pages, const ShowPosition& position, int64_t now,
                        int autoAdvanceSeconds) {
    if (!pages->Contains(position.currentPage)) {
        return TimerAction::None;
    }
    TutorialPage& page = pages->Pages()[position.currentPage];
    if (page.isStatic) {
        return TimerAction::None;
    }
    // The first tick after EnterPage zeroes shown records the start time and asks for a repaint;
    // later ticks only measure.
    if (!page.shown) {
        page.shown = 1;
        page.startTime = static_cast<int32_t>(now);
        return TimerAction::DisplayStarted;
    }
    // A positive autoAdvanceSeconds overrides the page's own minutes. With 0, a page of 3 minutes
    // gets 180 seconds and advances on the first tick more than 180 seconds after its start.
    const int64_t limit = autoAdvanceSeconds >= 1 ? autoAdvanceSeconds
                                                  : int64_t{page.minutes} * kSecondsPerMinute;
    if (page.startTime > 0 && now - page.startTime > limit) {
        return TimerAction::Advance;
    }
    return TimerAction::None;
}

}  // namespace tutorial
