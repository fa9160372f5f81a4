// The rich edit control's key table and the caret rule of Ctrl+Up and Ctrl+Down.
#include <gtest/gtest.h>

#include "EditKeys.h"

namespace {

// Letter keys are given as their uppercase character, others by Vk codes. Any combination not
// listed, such as plain V, Insert, Tab, Down or F10, is expected to fall through to Default.
TEST(EditKeys, DecidesWhatEachKeyDoes) {
    struct Case { const char* name; unsigned key; bool ctrl; bool shift; EditKeyAction want; };
    const Case kCases[] = {
        {"Ctrl+V", 'V', true, false, EditKeyAction::Paste},
        {"Shift+Insert", Vk::Insert, false, true, EditKeyAction::Paste},
        {"V", 'V', false, false, EditKeyAction::Default},
        {"Insert", Vk::Insert, false, false, EditKeyAction::Default},
        {"Ctrl+Insert", Vk::Insert, true, false, EditKeyAction::Copy},
        {"Ctrl+C", 'C', true, false, EditKeyAction::Copy},
        {"Ctrl+Tab", Vk::Tab, true, false, EditKeyAction::Ignore},
        {"Tab", Vk::Tab, false, false, EditKeyAction::Default},
        {"Ctrl+Up", Vk::Up, true, false, EditKeyAction::ScrollUp},
        {"Ctrl+Down", Vk::Down, true, false, EditKeyAction::ScrollDown},
        {"Down", Vk::Down, false, false, EditKeyAction::Default},
        {"Ctrl+F", 'F', true, false, EditKeyAction::Find},
        {"F3", Vk::F3, false, false, EditKeyAction::FindNext},
        {"Shift+F10", Vk::F10, false, true, EditKeyAction::ContextMenu},
        {"F10", Vk::F10, false, false, EditKeyAction::Default},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE adds the case name to any failure inside this loop, so a failed expectation
        // shows which key it was.
        EXPECT_EQ(c.want, DecideEditKey(c.key, c.ctrl, c.shift));
    }
}

TEST(EditKeys, CaretFollowsTheVisibleLinesAfterAScroll) {
    struct Case { const char* name; CaretView view; bool down; int want; };
    const Case kCases[] = {
        {"down: caret scrolled off the top", {2, 3, 6}, true, 3},
        {"down: caret still visible", {4, 3, 6}, true, -1},
        {"up: caret below the last whole line", {7, 2, 6}, false, 5},
        {"up: caret on the last whole line", {5, 2, 6}, false, -1},
        {"up: one-line view keeps the caret", {0, 0, 0}, false, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, CaretLineAfterScroll(c.view, c.down));
    }
}

TEST(EditKeys, CaretKeepsItsColumnWithinTheLine) {
    // The arguments read as line start, line length and column. Here 10+3=13; below, a column of 7
    // past a 2-long line stops at 10+2=12, and an empty line gives its start, 10.
    EXPECT_EQ(13, CaretAtColumn(10, 5, 3));
    EXPECT_EQ(12, CaretAtColumn(10, 2, 7));  // a shorter line: its end
    EXPECT_EQ(10, CaretAtColumn(10, 0, 4));
}

}  // namespace
