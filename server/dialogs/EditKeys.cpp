/*
 * Decides, from the key and modifier states alone, how the rich edit treats a key, and computes
 * where its caret goes after a one-line scroll, with no window involved.
 */
#include "EditKeys.h"

#include <algorithm>

// The order of the tests decides overlaps: Shift+Insert pastes even with Ctrl held, Ctrl alone
// with Insert copies, and F3 finds the next match with any modifiers.
EditKeyAction DecideEditKey(unsigned virtualKey, bool ctrl, bool shift) {
    if ((shift && virtualKey == Vk::Insert) || (ctrl && virtualKey == 'V')) {
        return EditKeyAction::Paste;
    }
    if (ctrl && virtualKey == Vk::Tab) {
        return EditKeyAction::Ignore;
    }
    if (ctrl && virtualKey == Vk::Up) {
        return EditKeyAction::ScrollUp;
    }
    if (ctrl && virtualKey == Vk::Down) {
        return EditKeyAction::ScrollDown;
    }
    if (ctrl && (virtualKey == Vk::Insert || virtualKey == 'C')) {
        return EditKeyAction::Copy;
    }
    if (ctrl && virtualKey == 'F') {
        return EditKeyAction::Find;
    }
    if (virtualKey == Vk::F3) {
        return EditKeyAction::FindNext;
    }
    if (shift && virtualKey == Vk::F10) {
        return EditKeyAction::ContextMenu;
    }
    return EditKeyAction::Default;
}

int CaretLineAfterScroll(const CaretView& view, bool down) {
    if (down) {
        return view.caretLine < view.firstVisibleLine ? view.firstVisibleLine : -1;
    }
    const int lastVisible = view.lowerLeftLine - 1;
    return lastVisible >= 0 && lastVisible < view.caretLine ? lastVisible : -1;
}

// A line starting at 100 with 8 characters puts column 12 at 108 and column -3 at 100; a negative
// length counts as 0.
int CaretAtColumn(int lineStart, int lineLength, int column) {
    return lineStart + std::clamp(column, 0, std::max(lineLength, 0));
}
