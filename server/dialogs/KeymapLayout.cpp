/*
 * Computes the keymap window's geometry apart from any window. It finds the label areas on the
 * keyboard picture, the outer window size from the picture and the system frame metrics, and the
 * first placement inside the work area. KeymapDrag is a small state machine: Press records the
 * grab offset, the first Move only arms it, later Moves yield positions, and Release resets it.
 * The GBK caption, the version line and the maker notice are built here too.
 */
#include "KeymapLayout.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "ProductVersion.h"

namespace {

constexpr int kPictureWidth = 825;
constexpr int kPictureHeight = 336;
// The frame metric counts six times per axis: a dialog frame of 3 gives a width of 825 + 18 = 843.
constexpr int kFramesPerSide = 6;
constexpr int kPlaceMarginRight = 60;
constexpr int kPlaceMarginBottom = 40;

// One keyboard row: y is its label top, startX the right edge of key 0's label, step the distance
// between keys, keys the label columns used and brownKeys the subset tinted brown.
struct KeyRow {
    int y;
    int startX;
    int step;
    std::initializer_list<int> keys;
    std::initializer_list<int> brownKeys;
};

// The label areas of the picture, row by row; the bottom row's last label lies where the
// twelfth key would be.
const KeyRow kKeyRows[] = {
    {3, 57, 56, {0, 11, 12}, {0, 11, 12}},
    {63, 77, 56, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 11, 12}},
    {135, 79, 60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 10}},
    {207, 100, 62, {0, 1, 2, 3, 4, 5, 6, 11}, {0, 11}},
};

// Linear scan; the lists hold at most thirteen items.
bool Contains(std::initializer_list<int> list, int value) {
    for (int item : list) {
        if (item == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

const char kAboutChineseTitle[] = "ZeltaIME \xC6\xB4\xD2\xF4\xCA\xE4\xC8\xEB\xB7\xA8";  // 拼音输入法

std::vector<KeyLabelArea> KeymapLabelAreas() {
    std::vector<KeyLabelArea> areas;
    for (const KeyRow& row : kKeyRows) {
        for (int key : row.keys) {
            // For the second row, key 3 gives x = 77 - 19 + 56 * 3 = 226, so the source is 224,
            // the target 225 and y is 65.
            const int x = row.startX - kKeyLabelWidth + row.step * key;
            // The label is moved one pixel to the right and two down over the key.
            areas.push_back({x - 2, x - 1, row.y + 2, Contains(row.brownKeys, key)});
        }
    }
    return areas;
}

PixelPoint KeymapWindowSize(const KeymapFrame& frame) {
    return {kPictureWidth + kFramesPerSide * frame.dialogFrameX,
            kPictureHeight + frame.captionHeight + kFramesPerSide * frame.dialogFrameY};
}

// With a work area of 0,0,1920,1040 and a size of 843x380, the result is (1920 - 843 - 60, 1040 -
// 380 - 40) = (1017, 620).
PixelPoint KeymapWindowPlace(const WorkArea& work, PixelPoint size) {
    return {std::max(work.left, work.right - size.x - kPlaceMarginRight),
            std::max(work.top, work.bottom - size.y - kPlaceMarginBottom)};
}

void KeymapDrag::Press(PixelPoint cursor, PixelPoint windowTopLeft) {
    m_isDragging = true;
    m_hasMoved = false;
    // Keeps the cursor's offset into the window, so the window follows the cursor without jumping
    // to it.
    m_offset = {cursor.x - windowTopLeft.x, cursor.y - windowTopLeft.y};
}

// With a press at cursor (500,400) on a window at (450,380), the offset is (50,20). The first move
// returns nothing; a later move to (600,450) returns (550,430).
std::optional<PixelPoint> KeymapDrag::Move(PixelPoint cursor) {
    if (!m_isDragging) {
        return std::nullopt;
    }
    if (!m_hasMoved) {
        m_hasMoved = true;
        return std::nullopt;
    }
    return PixelPoint{cursor.x - m_offset.x, cursor.y - m_offset.y};
}

// Clears both flags, so the next press starts a fresh drag that again swallows its first move.
void KeymapDrag::Release() {
    m_isDragging = false;
    m_hasMoved = false;
}

// The English caption, which the interface languages translate.
constexpr char kKeymapCaptionText[] = "Exit: Alt-k or Double Click Anywhere.";

// Picks the GBK caption or the English one by the flag alone.
AString KeymapCaption(bool chineseInterface) {
    // 退出: Alt+K，或用鼠标双击任一点
    return chineseInterface ? AString("\xCD\xCB\xB3\xF6: Alt+K\xA3\xAC\xBB\xF2\xD3\xC3\xCA\xF3"
                                      "\xB1\xEA\xCB\xAB\xBB\xF7\xC8\xCE\xD2\xBB\xB5\xE3")
                            : AString(kKeymapCaptionText);
}

AString AboutVersionText(bool westernInterface) {
    char text[32];
    // The minor number always prints with two digits, so a minor of 5 shows as 05; the 32-byte
    // buffer truncates rather than overflows.
    std::snprintf(text, sizeof text, "%s %d.%02d", westernInterface ? "Version" : "\xB0\xE6\xB1\xBE",
                  kVersionMajor, kVersionMinor);  // 版本
    return AString(text);
}

AString AboutMakerNotice(int year) {
    char text[64];
    std::snprintf(text, sizeof text, "Copyright (C) %d ZeltaIME developers", year);
    return AString(text);
}
