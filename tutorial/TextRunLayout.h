// The walk of a mixed GBK text run: where each character goes, where lines break and how big
// the run is. The drawing itself is left to a painter, GDI in the program and a recorder in
// the tests, so the layout rules can be tested without a window.
#pragma once

#include <cstdint>

namespace tutorial {

struct TextExtent {
    int width = 0;
    int height = 0;
};

class TextRunPainter {
public:
    virtual ~TextRunPainter() = default;
    // Size of one single-byte character in the run's font.
    virtual TextExtent MeasureByte(char c) = 0;
    virtual void DrawByte(char c, int x, int y) = 0;
    // A two-byte character (lead byte high) in a cellWidth x cellHeight cell at (x, y).
    virtual void DrawGlyph(uint16_t code, int x, int y, int cellWidth, int cellHeight) = 0;
};

struct TextRunOptions {
    bool scaled = true;          // false: the cells are 16 x 16 whatever is asked
    int cellWidth = 16;
    int cellHeight = 16;
    bool chineseSpacing = false;  // lines twice the cell height, else 1.3 times
    bool wrap = false;            // wrap at wrapRight
    int wrapRight = 0;
    bool singleLine = false;      // the first line break ends the run
    bool measureOnly = false;
    int fontHeight = 16;          // height of "MjgL" in the run's font
};

// Lays out `text` (NUL-terminated GBK) from (x, y). Returns the widest line and the total
// height; (0, 0) for an empty text.
TextExtent LayOutTextRun(const char* text, int x, int y, const TextRunOptions& options,
                         TextRunPainter* painter);

}  // namespace tutorial
