#include "EditKeys.h"

#include <algorithm>

EditKeyAction DecideEditKey(unsigned virtualKey, bool ctrl, bool shift) {
    if ((shift && virtualKey == kVkInsert) || (ctrl && virtualKey == 'V')) {
        return EditKeyAction::Paste;
    }
    if (ctrl && virtualKey == kVkTab) {
        return EditKeyAction::Ignore;
    }
    if (ctrl && virtualKey == kVkUp) {
        return EditKeyAction::ScrollUp;
    }
    if (ctrl && virtualKey == kVkDown) {
        return EditKeyAction::ScrollDown;
    }
    if (ctrl && (virtualKey == kVkInsert || virtualKey == 'C')) {
        return EditKeyAction::Copy;
    }
    if (ctrl && virtualKey == 'F') {
        return EditKeyAction::Find;
    }
    if (virtualKey == kVkF3) {
        return EditKeyAction::FindNext;
    }
    if (shift && virtualKey == kVkF10) {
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

int CaretAtColumn(int lineStart, int lineLength, int column) {
    return lineStart + std::clamp(column, 0, std::max(lineLength, 0));
}
