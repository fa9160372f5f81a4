// The walk of the mixed-script text painter: a GBK or Big5 text split into single bytes and
// two-byte characters, each measured, placed on one shared baseline and wrapped or stopped
// at a right edge. The device that measures and draws is abstract, so the walk is portable;
// the server's device is GDI (MixedText.h).
#pragma once

#include <cstdint>
#include <optional>

class GbkBig5Converter;

enum class TextScript : int {
    Automatic = 0,
    CellsOnly = 1,  // two-byte characters take cells but are not drawn
    Gbk = 2,
    Big5 = 3,
};

// Flags of the painter: any bit of byte 3 asks for the pane style (pane fonts, measured
// baseline, label colour for digits, '<' and '>', a 1-pixel blank after a digit); any bit of
// byte 0 makes a two-byte cell of the cells-only script `cell` wide and a Chinese line high.
constexpr uint32_t kMixedTextPaneStyle = 0x01000000;
constexpr uint32_t kMixedTextScaledCells = 0x00000001;
constexpr bool IsPaneStyle(uint32_t flags) {
    return (flags & 0xFF000000) != 0;
}
constexpr bool HasScaledCells(uint32_t flags) {
    return (flags & 0xFF) != 0;
}

struct TextExtent {
    int cx = 0;
    int cy = 0;
    bool operator==(const TextExtent&) const = default;
};

class MixedTextDevice {
  public:
    virtual ~MixedTextDevice() = default;
    // Measures bytes in the context's font, or with the two-byte font when asked.
    virtual TextExtent MeasureBytes(const char* bytes, int count, bool withTwoByteFont) = 0;
    virtual void DrawSingleByte(int x, int y, char byte, bool inLabelColour) = 0;
    // Two bytes with the two-byte font: Big5 when asBig5, else GBK.
    virtual void DrawTwoByte(int x, int y, const char* bytes, bool asBig5) = 0;
};

// Everything the walk needs, settled before it starts.
struct MixedTextWalk {
    int x = 0;
    int y = 0;
    const char* text = nullptr;
    uint32_t flags = 0;
    int cell = 16;
    TextScript script = TextScript::Automatic;
    bool gbkSource = true;  // two-byte characters recognised by GBK ranges, else Big5
    bool measureOnly = false;
    std::optional<int> clipRight;  // the right edge that wraps or stops the walk
    bool stopAtEdge = false;
    int latinOffset = 0;    // added to y for single bytes
    int twoByteOffset = 0;  // added to y for two-byte characters
    int chineseLineHeight = 16;
    bool measureWithTwoByteFont = false;
    bool drawAsBig5 = false;  // two-byte characters drawn as Big5 (converted from GBK first)
    // 932 or 949: the text is an interface text of the Japanese or Korean interface, its
    // two-byte characters recognised in that code page and handed to the device unconverted
    // (the device reads them in that code page); 0: GBK or Big5 as gbkSource says.
    int interfaceCodePage = 0;
};

// Walks the text: measures and, unless measureOnly, draws. Returns the width of the widest
// line and the total height; with stopAtEdge, the size of the line that reached the edge.
// The converter turns GBK into Big5 where drawAsBig5 and gbkSource ask for it; without one
// such characters are drawn as GBK.
TextExtent WalkMixedText(const MixedTextWalk& walk, MixedTextDevice& device,
                         GbkBig5Converter* converter);

// The script the text is drawn in: with the English interface an automatic script becomes
// GBK, or Big5 with traditional output, when the text holds a two-byte character.
TextScript ResolveScript(TextScript requested, const char* text, bool isEnglishUi, bool isFanTi);

// The code page of the interface texts that are not GBK: 932 for the Japanese interface, 949
// for the Korean one, 0 for every other (their files are GBK).
int InterfaceTextCodePage(int effectiveLanguage);
// Whether the two bytes form one character of code page 932 or 949.
bool IsInterfaceCodePagePair(uint8_t lead, uint8_t trail, int codePage);

enum class TwoByteFont { None, Gbk, Big5 };
// The font of the two-byte characters: none in the cells-only script; for the automatic
// script the Big5 one with the Traditional Chinese interface ("ChnUI" 2).
TwoByteFont ChooseTwoByteFont(TextScript script, int chnUI);
bool DrawsAsBig5(TextScript script, int chnUI);

struct BaselineOffsets {
    int latin = 0;
    int twoByte = 0;
    int chineseLineHeight = 0;
    bool operator==(const BaselineOffsets&) const = default;
};
// Pane style: both scripts centred on a measured Chinese line height.
BaselineOffsets PaneBaseline(int latinHeight, int chineseHeight);
// Otherwise: both centred in the caller's line height.
BaselineOffsets LineBaseline(int latinHeight, int lineHeight);

// Whether two-byte characters are measured with the two-byte font (when there is one): in
// the GBK and Big5 scripts, with a Chinese interface, or in pane style.
bool MeasuresWithTwoByteFont(TextScript script, int chnUI, bool isPaneStyle);
