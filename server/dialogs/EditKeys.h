// The key and caret rules of the server's rich edit control, apart from the window: which
// keys the control handles itself, and where the caret goes when Ctrl+Up or Ctrl+Down
// scrolls the text under it.
#pragma once

#include "VirtualKeys.h"

// Private messages the rich edit control sends its parent (wParam: control id, lParam: its
// window).
constexpr unsigned kEditFocusGained = 0x805;
constexpr unsigned kEditFocusLost = 0x806;
constexpr unsigned kEditKeyHandled = 0x80E;
constexpr unsigned kEditLButtonDown = 0x80F;
constexpr unsigned kEditLButtonUp = 0x810;

// Commands the control sends itself for Ctrl+F and F3.
constexpr int kEditFindCommand = 57636;
constexpr int kEditFindNextCommand = 32792;

enum class EditKeyAction {
    Paste,         // our own paste; no default handling
    Ignore,        // swallowed
    ScrollUp,      // one line, caret kept on screen
    ScrollDown,
    Copy,          // the control's own copy, then the GBK copy
    Find,          // WM_COMMAND kEditFindCommand to the control
    FindNext,      // WM_COMMAND kEditFindNextCommand to the control
    ContextMenu,   // WM_CONTEXTMENU at the selection end, then as Default
    Default,       // the control's handling, then the key notification
};

EditKeyAction DecideEditKey(unsigned virtualKey, bool ctrl, bool shift);

// Where the caret is and what is on screen, in lines of the control.
struct CaretView {
    int caretLine = 0;
    int firstVisibleLine = 0;
    // The line of the character at the lower left of the formatting rectangle.
    int lowerLeftLine = 0;
};

// The line the caret moves to after the text was scrolled one line, or -1 when it stays.
// Down: a caret scrolled off the top goes to the first visible line. Up: a caret below the
// last whole visible line (the one above the lower-left character's) goes to that line.
int CaretLineAfterScroll(const CaretView& view, bool down);

// The caret position on a line at the column it had, at most the line's end.
int CaretAtColumn(int lineStart, int lineLength, int column);
