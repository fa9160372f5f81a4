// Decisions of the bar's tray clicks, cell clicks, hover ticks and tip expiry.
#include "BarEventRules.h"

#include "BarCells.h"
#include "CommandIds.h"

namespace {

// Tick counts wrap; the distance between two of them is taken either way round.
uint32_t TickDistance(uint32_t a, uint32_t b) {
    // Unsigned subtraction wraps modulo 2^32, so the smaller of the two differences is the true
    // gap: for a = 5 and b = 0xFFFFFFFE, forward is 7 and backward is huge, so 7 is returned.
    const uint32_t forward = a - b;
    const uint32_t backward = b - a;
    return forward < backward ? forward : backward;
}

}  // namespace

bool TakeTrayClick(TrayClicks& clicks, uint32_t now) {
    // The click after a toggling click is only skipped when it comes within 500 ms: with clicks at
    // 1000, 1300 and 1500 (starting from 0, 0), 1000 toggles, 1300 does not (300 <= 500 and 1000 >
    // 500), and 1500 toggles again (300 is not > 500).
    const bool secondOfDouble = now - clicks.last <= kTrayDoubleClickMs &&
                                clicks.last - clicks.beforeLast > kTrayDoubleClickMs;
    clicks.beforeLast = clicks.last;
    clicks.last = now;
    return !secondOfDouble;
}

int CellClickCommand(uint32_t cell, uint32_t now, uint32_t lastPopupClose) {
    switch (cell) {
        case BarCellFlag::InputMode:
            return ID_TOGGLE_INPUT_MODE;
        case BarCellFlag::Keymap:
            return ID_SHOW_KEYMAP;
        case BarCellFlag::FullWidth:
            return ID_FULL_SIZE;
        case BarCellFlag::Punctuation:
            return ID_CHN_PUNCT_MARK;
        default:
            break;
    }
    // Only the menu cells wait out the reopen delay; the four switch cells above answer at once.
    if (TickDistance(now, lastPopupClose) < kPopupReopenDelayMs) {
        return 0;
    }
    if (cell == BarCellFlag::Menu) {
        return ID_INPUT_MENU;
    }
    return cell == BarCellFlag::Preferences ? ID_OPTIONS_MENU : 0;
}

HoverStep DecideHoverTick(uint32_t hitCell, int tipState, int hoverTimeMs) {
    if (hitCell == 0) {
        return HoverStep::EndHover;
    }
    // Tip state 0 means no tip shown yet and 1 a tip on show; any other state gets Nothing until
    // the cursor leaves every cell.
    if (tipState == 0 && hoverTimeMs > kTipShowAfterMs) {
        return HoverStep::ShowTip;
    }
    if (tipState == 1 && hoverTimeMs > kTipHideAfterMs) {
        return HoverStep::HideTip;
    }
    return HoverStep::Nothing;
}

bool TipHasExpired(int lifetimeSeconds, int64_t tipTime, int64_t now) {
    // A lifetime of zero or less never expires; the test is strict, so a tip at 100 with lifetime
    // 5 expires at 106, not at 105.
    return lifetimeSeconds > 0 && now > tipTime + lifetimeSeconds;
}
