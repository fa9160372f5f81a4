// The GDI side of the mixed-script painter: the context's colours and modes around the walk,
// the baseline measured from the fonts, and a device that measures and draws with GDI.
#include "MixedText.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CodePage.h"
#include "ImeSettings.h"
#include "PaneGdiSet.h"
#include "TextOutCodePage.h"
#include "UiFonts.h"

namespace {

// Measures the height of the context's Latin font: capitals, a descender and an ascender.
constexpr char kLatinSample[] = "MjgL";
// 什么 and 什麼: the Chinese line height of the pane fonts.
constexpr char kGbkSample[] = "\xCA\xB2\xC3\xB4";
constexpr char kBig5Sample[] = "\xA4\xB0\xBB\xF2";
constexpr int kSampleBytes = 4;
// 什么 as UTF-16: the line height of the Japanese and Korean interface fonts.
constexpr wchar_t kWideSample[] = L"\u4EC0\u4E48";
constexpr int kWideSampleUnits = 2;

// The background mode and colours that the painting changes, put back when it ends; what it
// leaves alone is neither read nor written.
class BackgroundChange {
  public:
    explicit BackgroundChange(HDC dc) : m_dc(dc) {}
    ~BackgroundChange() {
        if (m_isModeChanged)
            SetBkMode(m_dc, m_mode);
        if (m_areColoursChanged) {
            SetTextColor(m_dc, m_text);
            SetBkColor(m_dc, m_background);
        }
    }
    BackgroundChange(const BackgroundChange&) = delete;
    BackgroundChange& operator=(const BackgroundChange&) = delete;

    void MakeTransparent() { ChangeMode(TRANSPARENT); }
    // Text colour and background colour swapped, on an opaque background.
    void MakeInverse() {
        m_text = SetTextColor(m_dc, GetBkColor(m_dc));
        m_background = SetBkColor(m_dc, m_text);
        m_areColoursChanged = true;
        ChangeMode(OPAQUE);
    }

  private:
    void ChangeMode(int mode) {
        const int previous = SetBkMode(m_dc, mode);
        if (previous != 0 && !m_isModeChanged) {
            m_mode = previous;
            m_isModeChanged = true;
        }
    }

    HDC m_dc;
    COLORREF m_text = 0;
    COLORREF m_background = 0;
    int m_mode = 0;
    bool m_isModeChanged = false;
    bool m_areColoursChanged = false;
};

TextExtent MeasureInContext(HDC dc, const char* bytes, int count) {
    SIZE size{};
    GetTextExtentPoint32A(dc, bytes, count, &size);
    return {size.cx, size.cy};
}

TextExtent MeasureWide(HDC dc, const wchar_t* units, int count) {
    SIZE size{};
    GetTextExtentPoint32W(dc, units, count, &size);
    return {size.cx, size.cy};
}

// One character of code page 932 or 949 as UTF-16 (a pair gives one unit); 0 units when the
// system cannot convert it.
struct WideChar {
    wchar_t units[2] = {};
    int count = 0;
};
WideChar ToWideChar(const char* bytes, int count, int codePage) {
    WideChar wide;
    wide.count = MultiByteToWideChar(static_cast<UINT>(codePage), MB_PRECOMPOSED, bytes, count,
                                     wide.units, 2);
    return wide;
}

// The extents of single characters per font on the screen. A pane is measured when it is laid
// out and again when it is painted, at every key, character by character. A font handle can
// stand for another font once its font was deleted, so each device compares the handle's
// font description once before it takes extents from the cache.
class ScreenExtentCache {
  public:
    struct Entry {
        LOGFONTW description{};
        std::unordered_map<uint32_t, TextExtent> extents;
    };

    // The extents of `font`, emptied when the handle now stands for another font; null when
    // the font cannot be described or the cache holds as many fonts as it keeps. (Entries are
    // never removed: a device holds its two for its life.)
    Entry* For(HFONT font) {
        LOGFONTW description{};
        if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0)
            return nullptr;
        if (m_fonts.size() >= kFontLimit && m_fonts.find(font) == m_fonts.end())
            return nullptr;
        Entry& entry = m_fonts[font];
        if (std::memcmp(&entry.description, &description, sizeof description) != 0 ||
            entry.extents.size() >= kExtentLimit) {
            entry.description = description;
            entry.extents.clear();
        }
        return &entry;
    }

  private:
    static constexpr size_t kFontLimit = 64;
    static constexpr size_t kExtentLimit = 8192;
    std::map<HFONT, Entry> m_fonts;
};

ScreenExtentCache& ExtentCache() {
    static ScreenExtentCache cache;
    return cache;
}

// Extents are kept only for screen contexts in plain pixel units, where a font's extents
// depend on the font alone.
bool IsPlainScreen(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY && GetMapMode(dc) == MM_TEXT;
}

// Measures and draws with GDI. The walk asks for the two-byte font and the label colour
// character by character; the context is changed only when the wanted font or colour differs
// from the one in place, and put back once when the device goes. A measure the cache knows
// needs no font in the context. On a transparent background (nothing a glyph draws covers
// another) the drawing is gathered and done when the device goes: by font and colour, each
// row of adjoining characters in one call at the places the walk measured.
class GdiTextDevice : public MixedTextDevice {
  public:
    // A nonzero code page (932, 949) reads the two-byte characters in it, drawn as UTF-16.
    GdiTextDevice(HDC dc, HFONT twoByteFont, COLORREF labelColour, int codePage, bool gathers)
        : m_dc(dc),
          m_twoByteFont(twoByteFont),
          m_labelColour(labelColour),
          m_codePage(codePage),
          m_gathers(gathers && codePage == 0 && TextOutTakesBytesAsTheyStand()) {}
    ~GdiTextDevice() override {
        DrawGathered();
        UseTwoByteFont(false);
        UseLabelColour(false);
    }
    GdiTextDevice(const GdiTextDevice&) = delete;
    GdiTextDevice& operator=(const GdiTextDevice&) = delete;

    TextExtent MeasureBytes(const char* bytes, int count, bool withTwoByteFont) override {
        const bool twoByte = withTwoByteFont && m_twoByteFont != nullptr;
        if (m_codePage != 0 && count == 2) {
            UseTwoByteFont(twoByte);
            const WideChar wide = ToWideChar(bytes, count, m_codePage);
            return m_measured = MeasureWide(m_dc, wide.units, wide.count);
        }
        if (count > 2) {
            UseTwoByteFont(twoByte);
            return m_measured = MeasureInContext(m_dc, bytes, count);
        }
        const auto* unsignedBytes = reinterpret_cast<const uint8_t*>(bytes);
        const uint32_t code = count == 2 ? kPairTag | unsignedBytes[0] << 8 | unsignedBytes[1]
                                         : unsignedBytes[0];
        return m_measured = MeasureKnown(code, twoByte, bytes, count);
    }
    // The height of Latin text in the context's font.
    int LatinHeight() {
        return MeasureKnown(kLatinSampleCode, false, kLatinSample, kSampleBytes).cy;
    }
    // The line height of the two-byte font (the context's without one), measured with a
    // sample in its own encoding.
    int ChineseLineHeight(bool big5Font) {
        const bool twoByte = m_twoByteFont != nullptr;
        if (m_codePage != 0) {
            UseTwoByteFont(twoByte);
            return MeasureWide(m_dc, kWideSample, kWideSampleUnits).cy;
        }
        return big5Font ? MeasureKnown(kBig5SampleCode, twoByte, kBig5Sample, kSampleBytes).cy
                        : MeasureKnown(kGbkSampleCode, twoByte, kGbkSample, kSampleBytes).cy;
    }
    // The walk measures each character right before it draws it.
    void DrawSingleByte(int x, int y, char byte, bool inLabelColour) override {
        if (m_gathers) {
            Gather({x, y, {byte, 0}, 1, inLabelColour ? kLabelPass : kTextPass, m_measured.cx});
            return;
        }
        UseTwoByteFont(false);
        UseLabelColour(inLabelColour);
        TextOutA(m_dc, x, y, &byte, 1);
    }
    void DrawTwoByte(int x, int y, const char* bytes, bool asBig5) override {
        if (m_gathers) {
            Gather({x, y, {bytes[0], bytes[1]}, 2, kTwoBytePass, m_measured.cx});
            return;
        }
        UseTwoByteFont(true);
        UseLabelColour(false);
        if (m_codePage != 0) {
            const WideChar wide = ToWideChar(bytes, 2, m_codePage);
            TextOutW(m_dc, x, y, wide.units, wide.count);
            return;
        }
        TextOutCodePage(m_dc, x, y, bytes, 2, asBig5 ? 1 : 0);
    }

  private:
    // Cache codes: single bytes are themselves, pairs and samples tagged.
    static constexpr uint32_t kPairTag = 0x10000;
    static constexpr uint32_t kLatinSampleCode = 0x20000;
    static constexpr uint32_t kGbkSampleCode = 0x20001;
    static constexpr uint32_t kBig5SampleCode = 0x20002;

    // The extent from the cache, else measured in the font wanted and kept.
    TextExtent MeasureKnown(uint32_t code, bool twoByte, const char* bytes, int count) {
        ScreenExtentCache::Entry* known = KnownExtents(twoByte);
        if (known != nullptr) {
            const auto found = known->extents.find(code);
            if (found != known->extents.end())
                return found->second;
        }
        UseTwoByteFont(twoByte);
        const TextExtent extent = MeasureInContext(m_dc, bytes, count);
        if (known != nullptr)
            known->extents.emplace(code, extent);
        return extent;
    }
    enum Pass : int { kTextPass, kLabelPass, kTwoBytePass, kPassCount };
    struct Glyph {
        int x;
        int y;
        char bytes[2];
        int count;
        Pass pass;
        int width;
    };

    void Gather(const Glyph& glyph) {
        // A blank draws nothing on a transparent background unless the font lines its text.
        const ScreenExtentCache::Entry* font = m_context.entry;
        if (glyph.count == 1 && glyph.bytes[0] == ' ' && font != nullptr &&
            !font->description.lfUnderline && !font->description.lfStrikeOut)
            return;
        m_glyphs.push_back(glyph);
    }
    void DrawGathered() {
        for (int pass = 0; pass < kPassCount; ++pass) {
            size_t at = 0;
            while ((at = NextOfPass(at, static_cast<Pass>(pass))) < m_glyphs.size())
                at = DrawRow(at);
        }
    }
    size_t NextOfPass(size_t from, Pass pass) const {
        while (from < m_glyphs.size() && m_glyphs[from].pass != pass)
            ++from;
        return from;
    }
    // Draws the glyphs of one pass that adjoin the one at `first`; returns the index after.
    size_t DrawRow(size_t first) {
        const Glyph& start = m_glyphs[first];
        UseTwoByteFont(start.pass == kTwoBytePass);
        UseLabelColour(start.pass == kLabelPass);
        std::string bytes;
        std::vector<INT> advances;
        int end = start.x;
        size_t at = first;
        for (; at < m_glyphs.size(); ++at) {
            const Glyph& glyph = m_glyphs[at];
            if (glyph.pass != start.pass || glyph.y != start.y || glyph.x != end)
                break;
            bytes.append(glyph.bytes, static_cast<size_t>(glyph.count));
            advances.push_back(glyph.width);
            if (glyph.count == 2)
                advances.push_back(0);  // a two-byte character's advance is on its lead byte
            end += glyph.width;
        }
        ExtTextOutA(m_dc, start.x, start.y, 0, nullptr, bytes.data(),
                    static_cast<UINT>(bytes.size()), advances.data());
        return at;
    }

    struct Lookup {
        bool done = false;
        ScreenExtentCache::Entry* entry = nullptr;
    };
    // The cache entry of the font wanted, looked up once per font and device.
    ScreenExtentCache::Entry* KnownExtents(bool twoByte) {
        if (!m_isScreenChecked) {
            m_isScreen = IsPlainScreen(m_dc);
            m_isScreenChecked = true;
        }
        if (!m_isScreen)
            return nullptr;
        Lookup& lookup = twoByte ? m_twoByte : m_context;
        if (!lookup.done) {
            HGDIOBJ font = twoByte ? m_twoByteFont
                                   : m_contextFont != nullptr ? m_contextFont
                                                              : GetCurrentObject(m_dc, OBJ_FONT);
            lookup.entry = ExtentCache().For(static_cast<HFONT>(font));
            lookup.done = true;
        }
        return lookup.entry;
    }

    // Without a two-byte font every character uses the context's font.
    void UseTwoByteFont(bool wanted) {
        if (m_twoByteFont == nullptr || wanted == (m_contextFont != nullptr))
            return;
        if (wanted) {
            m_contextFont = SelectObject(m_dc, m_twoByteFont);
        } else {
            SelectObject(m_dc, m_contextFont);
            m_contextFont = nullptr;
        }
    }
    void UseLabelColour(bool wanted) {
        if (wanted == m_isLabelColour)
            return;
        const COLORREF previous = SetTextColor(m_dc, wanted ? m_labelColour : m_textColour);
        if (wanted)
            m_textColour = previous;
        m_isLabelColour = wanted;
    }

    HDC m_dc;
    HFONT m_twoByteFont;
    COLORREF m_labelColour;
    int m_codePage;
    bool m_gathers;
    HGDIOBJ m_contextFont = nullptr;  // set while the two-byte font is selected
    COLORREF m_textColour = 0;        // the context's colour while the label colour is set
    bool m_isLabelColour = false;
    TextExtent m_measured;
    std::vector<Glyph> m_glyphs;
    Lookup m_context;
    Lookup m_twoByte;
    bool m_isScreenChecked = false;
    bool m_isScreen = false;
};

int SettingOf(const TextPaintContext& context, ImeIndex index) {
    return context.ime != nullptr ? (*context.ime)[index] : 0;
}

HFONT TwoByteFontOf(const TextPaintContext& context, TwoByteFont which, bool isPaneStyle) {
    if (which == TwoByteFont::None)
        return nullptr;
    const bool big5 = which == TwoByteFont::Big5;
    if (isPaneStyle && context.pane != nullptr)
        return big5 ? context.pane->Objects().big5Font : context.pane->Objects().gbkFont;
    if (context.uiFonts != nullptr)
        return big5 ? context.uiFonts->Big5Font() : context.uiFonts->GbkFont();
    return nullptr;
}

BaselineOffsets BaselineFor(GdiTextDevice& device, const MixedTextArgs& args, TextScript script,
                            bool big5Font) {
    const int latinHeight = device.LatinHeight();
    if (!IsPaneStyle(args.flags) || script == TextScript::CellsOnly)
        return LineBaseline(latinHeight, args.lineHeight);
    return PaneBaseline(latinHeight, device.ChineseLineHeight(big5Font));
}

// 932 or 949 for an interface text of the Japanese or Korean interface, else 0.
int InterfaceCodePageOf(const TextPaintContext& context, const MixedTextArgs& args) {
    if (!args.interfaceText || context.language == nullptr)
        return 0;
    return InterfaceTextCodePage(context.language->effectiveLanguage);
}

}  // namespace

SIZE DrawMixedText(HDC dc, const TextPaintContext& context, const MixedTextArgs& args) {
    if (dc == nullptr || args.text == nullptr)
        return {0, 0};
    // Measuring draws nothing, so the context's colours and mode stay as they are.
    BackgroundChange background(dc);
    if (!args.measureOnly) {
        if (args.transparent && !args.inverse)
            background.MakeTransparent();
        else if (args.inverse && args.script != TextScript::CellsOnly)
            background.MakeInverse();
    }
    const int chnUI = SettingOf(context, ImeIndex::ChnUI);
    const bool isFanTi = SettingOf(context, ImeIndex::FanTi) != 0;
    const bool isEnglishUi =
        context.language != nullptr && context.language->effectiveLanguage == kUiEnglish;
    const bool isPaneStyle = IsPaneStyle(args.flags);

    MixedTextWalk walk;
    walk.script = ResolveScript(args.script, args.text, isEnglishUi, isFanTi);
    const TwoByteFont which = ChooseTwoByteFont(walk.script, chnUI);
    const int interfaceCodePage = which != TwoByteFont::None ? InterfaceCodePageOf(context, args) : 0;
    HFONT twoByteFont = TwoByteFontOf(context, which, isPaneStyle);
    if (interfaceCodePage != 0 && context.uiFonts != nullptr)
        twoByteFont = context.uiFonts->InterfaceScriptFont(interfaceCodePage);
    COLORREF labelColour = 0;
    if (isPaneStyle && context.pane != nullptr)
        labelColour = context.pane->Colors().labelText;
    else if (!args.measureOnly)
        labelColour = GetTextColor(dc);
    GdiTextDevice device(dc, twoByteFont, labelColour, interfaceCodePage,
                         args.transparent && !args.inverse);
    const BaselineOffsets baseline =
        BaselineFor(device, args, walk.script, which == TwoByteFont::Big5);

    walk.x = args.x;
    walk.y = args.y;
    walk.text = args.text;
    walk.flags = args.flags;
    walk.cell = args.cell;
    walk.gbkSource = args.gbkSource;
    walk.measureOnly = args.measureOnly;
    if (args.clip != nullptr)
        walk.clipRight = args.clip->right;
    walk.stopAtEdge = args.stopAtEdge;
    walk.latinOffset = baseline.latin;
    walk.twoByteOffset = baseline.twoByte;
    walk.chineseLineHeight = baseline.chineseLineHeight;
    walk.measureWithTwoByteFont =
        twoByteFont != nullptr &&
        (interfaceCodePage != 0 || MeasuresWithTwoByteFont(walk.script, chnUI, isPaneStyle));
    walk.drawAsBig5 = DrawsAsBig5(walk.script, chnUI);
    walk.interfaceCodePage = interfaceCodePage;
    const TextExtent extent = WalkMixedText(walk, device, context.converter);
    return {extent.cx, extent.cy};
}

SIZE DrawMixedTextSimple(HDC dc, const TextPaintContext& context, const char* text,
                         uint32_t flags, int cell, int lineHeight, TextScript script,
                         bool interfaceText) {
    MixedTextArgs args;
    args.interfaceText = interfaceText;
    args.text = text;
    args.flags = flags;
    args.cell = cell;
    args.lineHeight = lineHeight;
    args.stopAtEdge = true;
    args.script = script;
    args.measureOnly = true;
    return DrawMixedText(dc, context, args);
}

namespace {

AString ToGbk(const wchar_t* text) {
    AString gbk;
    if (text != nullptr)
        WideToMultiByte(reinterpret_cast<const char16_t*>(text), static_cast<int>(std::wcslen(text)),
                        gbk, kCodePageGbk);
    return gbk;
}

}  // namespace

SIZE DrawMixedTextW(HDC dc, const TextPaintContext& context, const wchar_t* text,
                    const MixedTextArgs& args) {
    const AString gbk = ToGbk(text);
    MixedTextArgs converted = args;
    converted.text = gbk.GetString();
    converted.gbkSource = true;
    return DrawMixedText(dc, context, converted);
}

SIZE DrawMixedTextSimpleW(HDC dc, const TextPaintContext& context, const wchar_t* text,
                          uint32_t flags, int cell, int lineHeight, TextScript script) {
    const AString gbk = ToGbk(text);
    return DrawMixedTextSimple(dc, context, gbk.GetString(), flags, cell, lineHeight, script);
}

SIZE GetTextExtent(HDC dc, const char* bytes, int count) {
    SIZE size{};
    GetTextExtentPoint32A(dc, bytes, count, &size);
    return size;
}
