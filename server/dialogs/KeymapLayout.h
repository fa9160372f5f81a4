// The keymap window's geometry and the about box's texts, apart from the windows: where the
// key labels lie on the keyboard picture, where the window first appears, how a drag moves
// it, and the version line.
#pragma once

#include <optional>
#include <vector>

#include "AString.h"
#include "SettingsFile.h"

constexpr int kKeyLabelWidth = 19;
constexpr int kKeyLabelHeight = 17;

// One key label painted over the picture: copied from (sourceX, y) to (targetX, y).
struct KeyLabelArea {
    int sourceX = 0;
    int targetX = 0;
    int y = 0;
    bool isBrown = false;  // the keys at the ends of a row
};

std::vector<KeyLabelArea> KeymapLabelAreas();

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct KeymapFrame {
    int dialogFrameX = 0;  // SM_CXDLGFRAME
    int dialogFrameY = 0;  // SM_CYDLGFRAME
    int captionHeight = 0; // SM_CYCAPTION
};
// The window's outer size: the picture plus the frame.
PixelPoint KeymapWindowSize(const KeymapFrame& frame);
// Top-left corner at the bottom right of the work area; on a work area too small for the
// window and its margins, the window keeps to its left and top edges rather than being cut.
PixelPoint KeymapWindowPlace(const WorkArea& work, PixelPoint size);

// Dragging the window with the left button: the first move after the press only marks the
// drag as started; each later one gives the window's new top-left corner.
class KeymapDrag {
  public:
    void Press(PixelPoint cursor, PixelPoint windowTopLeft);
    std::optional<PixelPoint> Move(PixelPoint cursor);
    void Release();
    bool IsDragging() const { return m_isDragging; }

  private:
    bool m_isDragging = false;
    bool m_hasMoved = false;
    PixelPoint m_offset;
};

// GBK texts of the two windows.
AString KeymapCaption(bool chineseInterface);
AString AboutVersionText(bool westernInterface);
AString AboutMakerNotice(int year);
extern const char kAboutChineseTitle[];
