// The mixed-script walk. Text is read byte by byte; a lead byte followed by a trail byte is
// one two-byte character, anything else (a lone lead byte at the end included) a single byte.
#include "MixedTextLayout.h"

#include <algorithm>

#include "CodePage.h"
#include "GbkBig5Converter.h"

namespace {

// A two-byte cell of the cells-only script without scaled cells.
constexpr TextExtent kDefaultCell = {16, 16};
// Latin text taller than this gets a quarter of the excess as extra drop in pane style.
constexpr int kBaseLatinHeight = 16;
// With a line of 16 and a Latin height of 24, (16 - 24) / 2 = -4 is raised to -2: tall Latin text
// rises at most 2 pixels above y.
constexpr int kMinLatinOffset = -2;
// Pane-style width of a blank after a digit, used instead of a measured one; the blank is not
// drawn.
constexpr int kDigitBlankWidth = 1;

bool IsDigit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool IsLabelByte(uint8_t byte) {
    return IsDigit(byte) || byte == '<' || byte == '>';
}

bool InRange(uint8_t byte, uint8_t low, uint8_t high) {
    return byte >= low && byte <= high;
}

// Checking p[1] for the terminator first makes a lead byte just before the end a single byte.
bool IsPairAt(const uint8_t* p, bool big5Ranges) {
    return IsGbkOrBig5Byte(p[0], 1, big5Ranges) && p[1] != 0 && IsGbkOrBig5Byte(p[1], 0, big5Ranges);
}

int CharLengthAt(const uint8_t* p, bool big5Ranges) {
    return IsPairAt(p, big5Ranges) ? 2 : 1;
}

// The length of the character at `p` in the walk's encoding.
int WalkCharLengthAt(const MixedTextWalk& walk, const uint8_t* p) {
    // Japanese or Korean interface texts pair by 932 or 949 ranges; others by GBK ranges, or Big5
    // ones when gbkSource is false.
    if (walk.interfaceCodePage != 0)
        return p[1] != 0 && IsInterfaceCodePagePair(p[0], p[1], walk.interfaceCodePage) ? 2 : 1;
    return CharLengthAt(p, !walk.gbkSource);
}

// A two-byte character counts with its code, any other step with its byte.
GbkCode CharCodeAt(const uint8_t* p, int length) {
    return length == 2 ? MakeGbkCode(p[0], p[1]) : static_cast<GbkCode>(p[0]);
}

// The GBK codes of the two characters after the one at `p`, GbkCode{} where the text ends.
void FindNextCodes(const uint8_t* p, bool big5Ranges, Big5Neighbours& around) {
    const uint8_t* next = p + CharLengthAt(p, big5Ranges);
    if (*next == 0)
        return;
    const int nextLength = CharLengthAt(next, big5Ranges);
    around.next1 = CharCodeAt(next, nextLength);
    const uint8_t* after = next + nextLength;
    if (*after != 0)
        around.next2 = CharCodeAt(after, CharLengthAt(after, big5Ranges));
}

// Keeps the pen, the open line's width and height, the finished lines in m_size (widest cx, summed
// cy) and the codes of the two preceding characters.
class Walker {
  public:
    Walker(const MixedTextWalk& walk, MixedTextDevice& device, GbkBig5Converter* converter)
        : m_walk(walk), m_device(device), m_converter(converter), m_x(walk.x), m_y(walk.y) {}

    TextExtent Run();

  private:
    TextExtent StepAt(const uint8_t* p, int length);
    TextExtent TwoByteAt(const uint8_t* p);
    void DrawTwoByte(const uint8_t* p);
    // False when the walk stops at the edge.
    bool Advance(TextExtent extent);

    const MixedTextWalk& m_walk;
    MixedTextDevice& m_device;
    GbkBig5Converter* m_converter;
    int m_x;
    int m_y;
    int m_lineWidth = 0;
    int m_lineHeight = 0;
    TextExtent m_size;
    GbkCode m_prev1{};
    GbkCode m_prev2{};
};

// "ab" at 8 by 16 per byte with no clip gives {16, 16}, added by the closing step.
TextExtent Walker::Run() {
    const auto* text = reinterpret_cast<const uint8_t*>(m_walk.text);
    if (text == nullptr)
        return m_size;
    for (const uint8_t* p = text; *p != 0;) {
        const int length = WalkCharLengthAt(m_walk, p);
        const TextExtent extent = StepAt(p, length);
        // Updated after StepAt, so while a character is drawn m_prev1 still holds the one before
        // it.
        m_prev2 = m_prev1;
        m_prev1 = CharCodeAt(p, length);
        // A stop returns the open line alone, with the character that reached the edge.
        if (!Advance(extent))
            return {m_lineWidth, m_lineHeight};
        p += length;
    }
    // An empty text, or one ending just after a wrap, adds nothing here.
    if (m_lineHeight > 0) {
        m_size.cx = std::max(m_size.cx, m_lineWidth);
        m_size.cy += m_lineHeight;
    }
    return m_size;
}

TextExtent Walker::StepAt(const uint8_t* p, int length) {
    const int hc = m_walk.chineseLineHeight;
    // A tab is cell wide and a Chinese line high and draws nothing.
    if (*p == '\t')
        return {m_walk.cell, hc};
    const auto* text = reinterpret_cast<const uint8_t*>(m_walk.text);
    if (IsPaneStyle(m_walk.flags) && *p == ' ' && p > text && IsDigit(p[-1]))
        return {kDigitBlankWidth, hc};
    if (length == 2)
        return TwoByteAt(p);
    const char byte = static_cast<char>(*p);
    // Drawn at latinOffset; in pane style digits, '<' and '>' take the label colour.
    const TextExtent extent = m_device.MeasureBytes(&byte, 1, false);
    if (!m_walk.measureOnly)
        m_device.DrawSingleByte(m_x, m_y + m_walk.latinOffset, byte,
                                IsPaneStyle(m_walk.flags) && IsLabelByte(*p));
    return extent;
}

TextExtent Walker::TwoByteAt(const uint8_t* p) {
    // Cells-only measures and draws nothing: scaled cells give {cell, chineseLineHeight}, others
    // 16 by 16.
    if (m_walk.script == TextScript::CellsOnly) {
        return HasScaledCells(m_walk.flags) ? TextExtent{m_walk.cell, m_walk.chineseLineHeight}
                                            : kDefaultCell;
    }
    const TextExtent extent = m_device.MeasureBytes(reinterpret_cast<const char*>(p), 2,
                                                    m_walk.measureWithTwoByteFont);
    if (!m_walk.measureOnly)
        DrawTwoByte(p);
    return extent;
}

void Walker::DrawTwoByte(const uint8_t* p) {
    char bytes[2] = {static_cast<char>(p[0]), static_cast<char>(p[1])};
    // An interface text of the Japanese or Korean interface is never Big5.
    bool asBig5 = m_walk.drawAsBig5 && m_walk.interfaceCodePage == 0;
    // Only GBK source is converted; Big5 source keeps its bytes and is drawn as Big5, and without
    // a converter GBK source falls back to GBK drawing.
    if (asBig5 && m_walk.gbkSource) {
        if (m_converter != nullptr) {
            Big5Neighbours around{m_prev1, m_prev2, {}, {}};
            // GBK ranges match the source; the converter sees two codes before and two after the
            // character.
            FindNextCodes(p, false, around);
            const Big5Code big5 = m_converter->GbkToBig5Char(MakeGbkCode(p[0], p[1]), around).code;
            bytes[0] = static_cast<char>(LeadByte(big5));
            bytes[1] = static_cast<char>(TrailByte(big5));
        } else {
            asBig5 = false;
        }
    }
    m_device.DrawTwoByte(m_x, m_y + m_walk.twoByteOffset, bytes, asBig5);
}

// A character fits while m_x + cx < clipRight: at 90, width 10, edge 100 it does not. It was
// already drawn and counts in this line; the next starts at walk.x, lineStep lower (16 gives 24),
// and the line adds at least lineStep to the height.
bool Walker::Advance(TextExtent extent) {
    m_lineWidth += extent.cx;
    m_lineHeight = std::max(m_lineHeight, extent.cy);
    if (!m_walk.clipRight || m_x + extent.cx < *m_walk.clipRight) {
        m_x += extent.cx;
        return true;
    }
    if (m_walk.stopAtEdge)
        return false;
    const int lineStep = m_walk.chineseLineHeight * 3 / 2;
    m_x = m_walk.x;
    m_size.cx = std::max(m_size.cx, m_lineWidth);
    m_size.cy += std::max(m_lineHeight, lineStep);
    m_y += lineStep;
    m_lineWidth = 0;
    m_lineHeight = 0;
    return true;
}

}  // namespace

TextExtent WalkMixedText(const MixedTextWalk& walk, MixedTextDevice& device,
                         GbkBig5Converter* converter) {
    return Walker(walk, device, converter).Run();
}

// Any other language gives 0, so its interface texts take the GBK or Big5 path.
int InterfaceTextCodePage(int effectiveLanguage) {
    if (effectiveLanguage == kUiJapanese)
        return kCodePageShiftJis;
    if (effectiveLanguage == kUiKorean)
        return kCodePageKorean;
    return 0;
}

bool IsInterfaceCodePagePair(uint8_t lead, uint8_t trail, int codePage) {
    if (codePage == kCodePageShiftJis)
        return (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) &&
               (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC));
    if (codePage == kCodePageKorean)
        return InRange(lead, 0x81, 0xFE) &&
               (InRange(trail, 0x41, 0x5A) || InRange(trail, 0x61, 0x7A) || InRange(trail, 0x81, 0xFE));
    return false;
}

TextScript ResolveScript(TextScript requested, const char* text, bool isEnglishUi, bool isFanTi) {
    // Only an automatic script under the English interface, with a text, can change.
    if (requested != TextScript::Automatic || !isEnglishUi || text == nullptr)
        return requested;
    if (!HasDbcsChar(text, isFanTi ? 1 : 0))
        return requested;
    return isFanTi ? TextScript::Big5 : TextScript::Gbk;
}

TwoByteFont ChooseTwoByteFont(TextScript script, int chnUI) {
    switch (script) {
        case TextScript::CellsOnly:
            return TwoByteFont::None;
        case TextScript::Gbk:
            return TwoByteFont::Gbk;
        case TextScript::Big5:
            return TwoByteFont::Big5;
        case TextScript::Automatic:
            break;
    }
    // Automatic follows ChnUI: the traditional interface picks Big5, every other value GBK.
    return chnUI == kUiChineseTraditional ? TwoByteFont::Big5 : TwoByteFont::Gbk;
}

bool DrawsAsBig5(TextScript script, int chnUI) {
    return script == TextScript::Big5 ||
           (script == TextScript::Automatic && chnUI == kUiChineseTraditional);
}

bool MeasuresWithTwoByteFont(TextScript script, int chnUI, bool isPaneStyle) {
    // Only an automatic script with ChnUI 0 outside pane style measures in the context's font.
    return script != TextScript::Automatic || chnUI != 0 || isPaneStyle;
}

// Latin 20, Chinese 24: (20 - 16) / 4 + (24 - 20 + 1) / 2 = 1 + 2 = 3, so {3, 0, 24}; Latin 24,
// Chinese 20 give {0, 2, 20}.
BaselineOffsets PaneBaseline(int latinHeight, int chineseHeight) {
    if (chineseHeight >= latinHeight) {
        const int latin = std::max((latinHeight - kBaseLatinHeight) / 4, 0) +
                          std::max((chineseHeight - latinHeight + 1) / 2, 0);
        return {latin, 0, chineseHeight};
    }
    return {0, (latinHeight - chineseHeight) / 2, chineseHeight};
}

// Latin 14 in a 20-pixel line: latin (20 - 14) / 2 = 3, two-byte (20 - max(14, 16)) / 2 = 2,
// giving {3, 2, 20}.
BaselineOffsets LineBaseline(int latinHeight, int lineHeight) {
    return {std::max((lineHeight - latinHeight) / 2, kMinLatinOffset),
            std::max((lineHeight - std::max(latinHeight, kBaseLatinHeight)) / 2, 0), lineHeight};
}
