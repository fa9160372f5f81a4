/*
 * Splits message texts into lines and boxes, and turns sizes the caller has measured into pixel
 * positions for the message box and the hint pane. Every function takes sizes and returns
 * coordinates without touching windows, so the window code only measures text and moves windows by
 * the results.
 */
#include "MsgBoxLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kInfoPaneMinLetters = 28;
constexpr double kInfoPaneLettersPerRootByte = 1.8;
constexpr int kInfoPaneExtraWidth = 28;
constexpr int kInfoPaneMinWidth = 200;
// Room kept between the pane and the work area's bottom and right edges.
constexpr int kInfoPaneEdgeRoom = 36;
constexpr int kInfoPaneRightRoom = 6;
constexpr int kInfoPaneAboveOverlap = 2;
constexpr int kInfoPaneMinX = 2;
constexpr int kInfoPaneLeftX = 4;

}  // namespace

std::vector<std::string> SplitMessageLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Once the cap is reached, the rest of the text is dropped. A text with no line break yields
    // one line, and an empty text yields one empty line.
    while (lines.size() < kMsgBoxMaxLines) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitMessageIntoBoxes(const std::string& text) {
    size_t end = text.size();
    // Trailing breaks are trimmed first so they make no empty last box; an empty or all-break text
    // gives no boxes at all.
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
        --end;
    }
    std::vector<std::string> boxes;
    size_t start = 0;
    while (start < end) {
        size_t stop = start;
        for (int line = 0; line < kMsgBoxMaxLines && stop < end; ++line) {
            const size_t lineEnd = text.find('\n', stop);
            // Each step moves past one line break, so stop lands just after the kMsgBoxMaxLines-th
            // break or at end; for example, 20 lines give boxes of 8, 8 and 4 lines.
            stop = lineEnd == std::string::npos || lineEnd >= end ? end : lineEnd + 1;
        }
        std::string box = text.substr(start, stop - start);
        while (!box.empty() && (box.back() == '\n' || box.back() == '\r')) {
            box.pop_back();
        }
        boxes.push_back(std::move(box));
        start = stop;
    }
    return boxes;
}

MsgBoxLayout LayOutMessageBox(const std::vector<UiSize>& lines, UiSize button, bool yesNo) {
    MsgBoxLayout layout;
    const int h = button.cy;
    layout.lineX = h * 3 / 2;
    int longest = 0;
    int tallest = 0;
    int linesHeight = 0;
    int y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const UiSize line = lines[i];
        // The first top leaves a quarter of a line above it; each later top is one and a half
        // times that line's own height below the previous top.
        y = i == 0 ? line.cy * 5 / 4 : y + line.cy * 3 / 2;
        layout.lineY.push_back(y);
        longest = std::max(longest, line.cx);
        tallest = std::max(tallest, line.cy);
        linesHeight += line.cy * 3 / 2;
    }
    const int buttonCount = yesNo ? 2 : 1;
    layout.client.cx = std::max(longest + 3 * h, button.cx * (buttonCount + 1));
    layout.client.cy = h * 5 / 2 + linesHeight + 2 * tallest;
    // Two buttons keep a quarter of a button between them.
    const int gap = yesNo ? button.cx / 4 : 0;
    const int rowWidth = buttonCount * button.cx + gap;
    const int buttonY = layout.client.cy - h * 3 / 2;
    // Example: a client 225 wide with two buttons 75 wide gives a gap of 18 and a row 168 wide.
    // Yes then starts at x 28 and No at x 121.
    int x = (layout.client.cx - rowWidth) / 2;
    for (int i = 0; i < buttonCount; ++i) {
        layout.buttons[i] = {x, buttonY};
        x += button.cx + gap;
    }
    return layout;
}

int InfoPaneWidth(int textBytes, int letterWidth, int lineHeight, int workAreaWidth) {
    // The width grows with the square root of the length: 1000 bytes give about 56.9 letters.
    // Below about 242 bytes the 28-letter minimum holds, and negative counts count as 0.
    const double letters = std::max<double>(
        kInfoPaneMinLetters, std::sqrt(std::max(textBytes, 0)) * kInfoPaneLettersPerRootByte);
    const int width = static_cast<int>(letters * letterWidth) + lineHeight + kInfoPaneExtraWidth;
    // The 2/3 cap is applied after the 200 minimum, so on a work area narrower than 300 the cap
    // wins.
    return std::min(std::max(width, kInfoPaneMinWidth), workAreaWidth * 2 / 3);
}

UiPoint PlaceInfoPane(UiPoint at, UiSize pane, const UiRect& workArea) {
    UiPoint place = at;
    bool above = false;
    // Moving above puts the pane's bottom just over `at`, overlapping it by 2 pixels.
    if (place.y + pane.cy + kInfoPaneEdgeRoom >= workArea.bottom) {
        place.y = place.y - pane.cy + kInfoPaneAboveOverlap;
        above = true;
    }
    if (place.x + pane.cx + kInfoPaneRightRoom >= workArea.right) {
        // The pane is pulled left to end kInfoPaneEdgeRoom short of the right edge; when it was
        // not moved above, it also drops that many pixels lower.
        place.x = workArea.right - pane.cx - kInfoPaneEdgeRoom;
        if (!above) {
            place.y += kInfoPaneEdgeRoom;
        }
    }
    // The left and top limits are fixed screen coordinates, not the work area's left and top.
    if (place.x < kInfoPaneMinX) {
        place.x = kInfoPaneLeftX;
    }
    place.y = std::max(place.y, 0);
    return place;
}
