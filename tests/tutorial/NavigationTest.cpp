/*
 * Checks the navigation helpers against an English PageSet. WantsChinese picks the language from a
 * command line. GoToPreviousPage, GoToNextPage, GoToPage and GoToContents move
 * ShowPosition.currentPage within the set and end a pause. AutoAdvance reports when a page's
 * display time starts and when it runs out, with the first call on a page starting its clock. The
 * fixture zeroes every page's shown and startTime so that no page begins a test already timed.
 */
#include "Navigation.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorial;

TEST(Navigation, CommandLineChoosesTheLanguage) {
    struct Case {
        const char* line;
        bool chinese;
    };
    // Case does not matter; EN anywhere beats a C, a lone C is enough, and an empty, unrelated or
    // null line falls back to English.
    const Case cases[] = {
        {"-CN", true}, {"-cn", true}, {"-Cn", true}, {"-EN", false}, {"-en", false},
        {"-ENC", false},  // EN anywhere wins over a C
        {"c", true},      {"", false}, {"-XY", false}, {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chinese, WantsChinese(c.line)) << (c.line ? c.line : "(null)");
    }
}

TEST(Navigation, OnlyTheFirst259CharactersCount) {
    // With 259 filler characters the C at index 259 is ignored; moving it to index 258 brings it
    // inside the scanned part.
    std::string line(259, 'x');
    EXPECT_FALSE(WantsChinese((line + "C").c_str()));
    line[258] = 'C';
    EXPECT_TRUE(WantsChinese(line.c_str()));
}

class NavigationFixture : public testing::Test {
protected:
    void SetUp() override {
        m_pages.Select(false);
        for (TutorialPage& page : m_pages.Pages()) {
            page.shown = 0;
            page.startTime = 0;
        }
    }
    PageSet m_pages;
    ShowPosition m_position;
};

TEST_F(NavigationFixture, PagesTurnWithinTheSetOnly) {
    // At either end of the set the move is refused and currentPage stays put.
    EXPECT_FALSE(GoToPreviousPage(&m_pages, &m_position));  // Backspace on the first page
    EXPECT_EQ(0, m_position.currentPage);
    m_position.currentPage = m_pages.Count() - 1;
    EXPECT_FALSE(GoToNextPage(&m_pages, &m_position));      // Enter on the last page
    EXPECT_EQ(m_pages.Count() - 1, m_position.currentPage);
    EXPECT_TRUE(GoToPreviousPage(&m_pages, &m_position));
    EXPECT_EQ(m_pages.Count() - 2, m_position.currentPage);
}

TEST_F(NavigationFixture, PageAdvancesAfterItsDisplayTime) {
    const int64_t t0 = 1700000000;
    // With the default display time the page holds through 120 seconds after its clock starts and
    // advances at 121.
    EXPECT_EQ(TimerAction::DisplayStarted, AutoAdvance(&m_pages, m_position, t0));
    EXPECT_EQ(TimerAction::None, AutoAdvance(&m_pages, m_position, t0 + 120));
    EXPECT_EQ(TimerAction::Advance, AutoAdvance(&m_pages, m_position, t0 + 121));
    // Below one second the page's own minutes count.
    EXPECT_EQ(TimerAction::None, AutoAdvance(&m_pages, m_position, t0 + 121, 0));
    EXPECT_EQ(TimerAction::Advance, AutoAdvance(&m_pages, m_position, t0 + 301, 0));
}

TEST_F(NavigationFixture, StaticPagesAndPagesOutsideTheSetNeverAdvance) {
    m_pages.Pages()[0].isStatic = 1;
    EXPECT_EQ(TimerAction::None, AutoAdvance(&m_pages, m_position, 1000));
    m_pages.Pages()[0].isStatic = 0;
    // Indexes -1 and Count() lie outside the set and are never timed.
    m_position.currentPage = -1;
    EXPECT_EQ(TimerAction::None, AutoAdvance(&m_pages, m_position, 1000));
    m_position.currentPage = m_pages.Count();
    EXPECT_EQ(TimerAction::None, AutoAdvance(&m_pages, m_position, 1000));
}

TEST_F(NavigationFixture, APageVisitedBeforeStartsItsTimeAfresh) {
    // Page 3 is shown, then left through the contents; coming back much later by "next"
    // must start its display time again, not turn the page away at once.
    const int64_t t0 = 1700000000;
    m_position.currentPage = 3;
    AutoAdvance(&m_pages, m_position, t0);
    GoToContents(&m_pages, &m_position);
    // The contents page is index 2, so next brings the position back to page 3.
    EXPECT_EQ(2, m_position.currentPage);
    EXPECT_TRUE(GoToNextPage(&m_pages, &m_position));
    // Expects DisplayStarted rather than Advance, although 1000 seconds have passed since the page
    // was first timed at t0.
    EXPECT_EQ(TimerAction::DisplayStarted, AutoAdvance(&m_pages, m_position, t0 + 1000));
}

TEST_F(NavigationFixture, NavigationEndsThePause) {
    m_position.paused = true;
    GoToNextPage(&m_pages, &m_position);
    EXPECT_FALSE(m_position.paused);
    m_position.paused = true;
    // GoToPage takes a page index, not a page id.
    GoToPage(&m_pages, 6, &m_position);
    EXPECT_FALSE(m_position.paused);
    EXPECT_EQ(6, m_position.currentPage);
}

}  // namespace
