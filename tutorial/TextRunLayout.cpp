// Break rules: a line never starts with '.' or ',', an opening bracket or an English word
// that would not fit moves to the next line whole, and one space after a break is dropped.
#include "TextRunLayout.h"

#include <algorithm>
#include <cstddef>

namespace tutorial {
namespace {

// A tab advances four cell widths and draws nothing.
constexpr int kTabCells = 4;
constexpr int kGlyphGap = 4;  // two-byte characters advance their cell width plus this
constexpr int kUnscaledCell = 16;
// With 16-pixel cells, Chinese lines are 32 pixels apart, and English lines are int(20.8) = 20.
constexpr double kChineseLineFactor = 2.0;
constexpr double kEnglishLineFactor = 1.3;
constexpr int kMaxWordBytes = 254;
// A break comes before an opening bracket when six advances from here would reach wrapRight.
constexpr int kBracketLookAhead = 6;  // an opening bracket needs room for a few characters
constexpr int kQuoteLookAhead = 5;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsOpeningBracket(char c) {
    return c == '<' || c == '(' || c == '[';
}

bool IsLeadByte(const char* p) {
    // A high byte just before the NUL counts as single-byte, so the walk never steps past the end.
    return (static_cast<unsigned char>(p[0]) & 0x80) && p[1] != '\0';
}

class RunWalker {
public:
    RunWalker(const char* text, int x, int y, const TextRunOptions& options, TextRunPainter* painter)
        : m_text(text), m_options(options), m_painter(painter), m_startX(x), m_x(x), m_y(y) {
        // Unscaled runs force 16 x 16 cells. m_byteY centers single-byte text in the cell but
        // never more than 2 pixels above y: a 16-pixel cell with a 20-pixel font gives -2, and
        // with a 24-pixel font -4 is clamped to -2.
        if (!m_options.scaled) {
            m_options.cellWidth = kUnscaledCell;
            m_options.cellHeight = kUnscaledCell;
        }
        const double factor = m_options.chineseSpacing ? kChineseLineFactor : kEnglishLineFactor;
        m_lineSpacing = static_cast<int>(factor * m_options.cellHeight);
        m_byteY = y + std::max((m_options.cellHeight - m_options.fontHeight) / 2, -2);
    }

    TextExtent Run() {
        std::size_t pos = 0;
        // The walk ends at the NUL or at the first break of a single-line run. The height is the
        // finished lines plus the current line's height.
        while (m_text[pos] != '\0') {
            pos = Step(pos);
            if (m_ended) {
                break;
            }
        }
        m_widest = std::max(m_widest, m_lineWidth);
        return {m_widest, m_totalHeight + m_lineHeight};
    }

private:
    // Places the character at pos; returns the position of the next one.
    std::size_t Step(std::size_t pos) {
        const char c = m_text[pos];
        // A tab is never taken as a lead byte.
        const bool twoByte = c != '\t' && IsLeadByte(m_text + pos);
        const std::size_t next = pos + (twoByte ? 2 : 1);
        const TextExtent size = PlaceCharacter(pos, twoByte);
        m_lineWidth += size.width;
        m_lineHeight = std::max(m_lineHeight, size.height);

        // The word check runs only at word boundaries, after a two-byte character or after a byte
        // that is neither a letter nor '<'. With m_x 300, advance 10, word 50 and wrapRight 350,
        // 360 >= 350, so the line breaks here and the word moves whole.
        const bool lookAhead = twoByte || (!IsAsciiLetter(c) && c != '<');
        if (m_options.wrap && !m_options.singleLine && lookAhead) {
            const int word = MeasureWord(next);
            if (word > 0 && m_x + size.width + word >= m_options.wrapRight) {
                return BreakLine(next);
            }
        }
        if (m_options.wrap && BreaksBefore(c, m_text[next], size.width)) {
            return BreakLine(next);
        }
        m_x += size.width;
        return next;
    }

    TextExtent PlaceCharacter(std::size_t pos, bool twoByte) {
        const char c = m_text[pos];
        if (c == '\t') {
            return {kTabCells * m_options.cellWidth, m_options.cellHeight};
        }
        if (twoByte) {
            if (!m_options.measureOnly) {
                const uint16_t code = static_cast<uint16_t>(
                    static_cast<unsigned char>(c) << 8 | static_cast<unsigned char>(m_text[pos + 1]));
                m_painter->DrawGlyph(code, m_x, m_y, m_options.cellWidth, m_options.cellHeight);
            }
            // A two-byte character advances its cell plus the gap: 16 + 4 = 20.
            return {m_options.cellWidth + kGlyphGap, m_options.cellHeight};
        }
        const TextExtent size = m_painter->MeasureByte(c);
        if (!m_options.measureOnly) {
            // Single-byte characters are drawn at m_byteY, the centered baseline, not at m_y.
            m_painter->DrawByte(c, m_x, m_byteY);
        }
        return size;
    }

    // Width of the word that follows: an optional opening bracket, then ASCII letters.
    int MeasureWord(std::size_t pos) {
        // This returns 0 when no letter or bracket follows, which turns off the word check; the
        // measurement stops after 254 bytes.
        int width = 0;
        int bytes = 0;
        if (IsOpeningBracket(m_text[pos])) {
            width += m_painter->MeasureByte(m_text[pos]).width;
            ++pos;
            ++bytes;
        }
        for (; bytes < kMaxWordBytes && IsAsciiLetter(m_text[pos]); ++pos, ++bytes) {
            width += m_painter->MeasureByte(m_text[pos]).width;
        }
        return width;
    }

    bool BreaksBefore(char current, char next, int advance) const {
        const int right = m_options.wrapRight;
        // '.' and ',' never start a line, even past wrapRight, and neither does an apostrophe
        // inside a word.
        if (next == '.' || next == ',' || (next == '\'' && current != ' ')) {
            return false;
        }
        if (m_x + advance >= right) {
            return true;
        }
        // With advance 8, m_x 310 and right 350, 310 + 48 = 358 >= 350, so the bracket goes to the
        // next line.
        if (IsOpeningBracket(next) && m_x + kBracketLookAhead * advance >= right) {
            return true;
        }
        return (next == '"' || next == '\'') && current == ' ' &&
               m_x + kQuoteLookAhead * advance >= right;
    }

    std::size_t BreakLine(std::size_t next) {
        if (m_options.singleLine) {
            m_ended = true;
            return next;
        }
        m_x = m_startX;
        m_widest = std::max(m_widest, m_lineWidth);
        m_y += m_lineSpacing;
        m_byteY += m_lineSpacing;
        // Each finished line adds at least the line spacing to the height.
        m_totalHeight += std::max(m_lineHeight, m_lineSpacing);
        m_lineWidth = 0;
        m_lineHeight = 0;
        // Only one space after the break is dropped; any further spaces are laid out.
        return m_text[next] == ' ' ? next + 1 : next;
    }

    const char* m_text;
    TextRunOptions m_options;
    TextRunPainter* m_painter;
    int m_startX;
    int m_x;
    int m_y;
    int m_byteY = 0;
    int m_lineSpacing = 0;
    int m_lineWidth = 0;
    int m_lineHeight = 0;
    int m_widest = 0;
    int m_totalHeight = 0;
    bool m_ended = false;
};

}  // namespace

TextExtent LayOutTextRun(const char* text, int x, int y, const TextRunOptions& options,
                         TextRunPainter* painter) {
    if (text == nullptr || *text == '\0') {
        return {};
    }
    return RunWalker(text, x, y, options, painter).Run();
}

}  // namespace tutorial
