// The server's message box and hint pane, their portable part: the lines of a message, where
// each line and button goes and how big the box is; where the hint pane goes and how wide it
// is. The dialog and the pane only measure texts and move windows.
#pragma once

#include <string>
#include <vector>

#include "UiGeometry.h"

constexpr int kMsgBoxMaxLines = 8;

// The message split at its line breaks, at most kMsgBoxMaxLines lines; a CR before a line
// break is dropped with it.
std::vector<std::string> SplitMessageLines(const std::string& text);

// A message that may run longer than one box holds (a list of files, say), as the texts of
// the boxes that show it in turn: at most kMsgBoxMaxLines lines each, every line in one of
// them, in order; the line breaks at its end dropped.
std::vector<std::string> SplitMessageIntoBoxes(const std::string& text);

struct MsgBoxLayout {
    std::vector<int> lineY;  // top of each line; every line starts at the same left margin
    int lineX = 0;
    UiSize client;
    // Yes and No side by side, or OK alone (second button unused), centred at the bottom.
    UiPoint buttons[2];
};

// `lines` holds the measured size of each line, `button` the size of one button.
MsgBoxLayout LayOutMessageBox(const std::vector<UiSize>& lines, UiSize button, bool yesNo);

// The hint pane's width for a text of `textBytes` bytes: `letterWidth` is the width of one
// "X" in the pane's font, `lineHeight` its line height; at least 200, at most two thirds of
// the work area's width.
int InfoPaneWidth(int textBytes, int letterWidth, int lineHeight, int workAreaWidth);

// The pane's top-left corner for a hint asked at `at`: above the point when it would reach
// the work area's bottom, left of it when it would reach the right edge, never off the top
// or the left edge.
UiPoint PlaceInfoPane(UiPoint at, UiSize pane, const UiRect& workArea);
