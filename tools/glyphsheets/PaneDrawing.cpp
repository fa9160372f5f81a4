/*
 * Draws pieces that imitate the input method for the lesson pictures: a candidate pane with the
 * typed text above numbered candidates, a row of key caps each followed by a caption, and filled
 * arrows. Each image is sized from MeasureText before anything is drawn, and drawing then advances
 * x by the pen position DrawText returns, so the two must agree for text to fit.
 */
#include "PaneDrawing.h"

#include <algorithm>

namespace glyphsheets {
namespace {

constexpr int kPaneText = 16;
constexpr int kPaneHeight = 62;
constexpr int kCapText = 14;
constexpr int kCapPadding = 8;

}  // namespace

RgbImage PaintPane(FontRenderer* font, const PaneContent& pane) {
    // The pane is the wider of the typed text plus 40 and the candidate row: 16 px of margin plus
    // each numbered candidate and its 14 px gap, matching the drawing loop below.
    int width = font->MeasureText(kPaneText, pane.typed) + 40;
    int rowWidth = 16;
    for (size_t i = 0; i < pane.candidates.size(); ++i) {
        rowWidth += font->MeasureText(kPaneText, std::to_string(i + 1) + "." + pane.candidates[i]) + 14;
    }
    width = std::max(width, rowWidth);
    RgbImage image(width, kPaneHeight, kPage);
    image.FillRect(0, 0, width, kPaneHeight, kWhite);
    image.FrameRect(0, 0, width, kPaneHeight, kFrame);
    // A rule at y 28 separates the typed text from the candidates.
    image.FillRect(1, 28, width - 2, 1, kFrame);
    // The caret stands one pixel after the typed text, where DrawText left the pen.
    const int caret = font->DrawText(&image, 10, 20, kPaneText, pane.typed, kPinyin);
    image.FillRect(caret + 1, 6, 1, 18, kInk);
    int x = 10;
    for (size_t i = 0; i < pane.candidates.size(); ++i) {
        // Only the first candidate is highlighted, 3 px wider on each side than its number and
        // text.
        if (i == 0) {
            const int w = font->MeasureText(kPaneText, "1." + pane.candidates[0]);
            image.FillRect(x - 3, 33, w + 6, 24, kHighlight);
        }
        x = font->DrawText(&image, x, 51, kPaneText, std::to_string(i + 1) + ".", kNumber);
        x = font->DrawText(&image, x, 51, kPaneText, pane.candidates[i], kInk) + 14;
    }
    return image;
}

int KeyCapWidth(FontRenderer* font, const std::string& label) {
    return font->MeasureText(kCapText, label) + 2 * kCapPadding;
}

// Returns the cap's width without its 2 px shadow, so callers must leave room for it.
int PaintKeyCap(RgbImage* image, FontRenderer* font, int x, int y, int height,
                const std::string& label, Rgb face) {
    const int width = KeyCapWidth(font, label);
    // Drawn first and offset 2 px down and right so the face covers all but its outer edge.
    image->FillRect(x + 2, y + 2, width, height, kFrame);  // the cap's shadow
    image->FillRect(x, y, width, height, face);
    image->FrameRect(x, y, width, height, kFrame);
    font->DrawText(image, x + kCapPadding, y + height / 2 + 5, kCapText, label, kInk);
    return width;
}

RgbImage PaintKeys(FontRenderer* font, const KeyCaps& keys) {
    int width = 8;
    for (const auto& [cap, caption] : keys) {
        // Must match the loop below: each cap, 6 px, its caption, then 18 px.
        width += KeyCapWidth(font, cap) + 6 + font->MeasureText(kCapText, caption) + 18;
    }
    RgbImage image(width, 40, kPage);
    int x = 8;
    for (const auto& [cap, caption] : keys) {
        x += PaintKeyCap(&image, font, x, 6, 26, cap, kKeyFace);
        x = font->DrawText(&image, x + 6, 25, kCapText, caption, kAccent) + 18;
    }
    return image;
}

void PaintArrow(RgbImage* image, int x, int y, int width, int height, bool right, Rgb color) {
    // The head spans at most half the width and half the height; the shaft is at least 2 px thick.
    const int head = std::min(width / 2, height / 2);
    const int shaft = std::max(2, height / 4);
    const int middle = y + height / 2;
    for (int col = 0; col < width; ++col) {
        const int fromTip = right ? width - 1 - col : col;
        // Within the head the half-height grows from 0 at the tip; a 52 x 28 arrow has a 14-column
        // head reaching 13 and a shaft with half-height 3, 7 px tall.
        const int half = fromTip < head ? fromTip * (height / 2) / std::max(head, 1) : shaft / 2;
        image->FillRect(x + col, middle - half, 1, 2 * half + 1, color);
    }
}

}  // namespace glyphsheets
