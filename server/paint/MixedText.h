// The one text painter of the server: GBK or Big5 text drawn character by character, two-byte
// characters with a Chinese font and single bytes with the context's own font, both on one
// baseline. Every pane, list, menu and owner-drawn button paints its text through it.
// Windows builds only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "MixedTextLayout.h"

class GbkBig5Converter;
class PaneGdiSet;
class UiFonts;
struct ImeSettings;
struct UiLanguageState;

// What the painter reads besides its arguments; the server keeps one for the whole run. Any
// pointer may be null: no fonts means the context's font, no settings mean "ChnUI" 0 and
// "FanTi" 0, no language a non-English interface, no converter no Big5 conversion.
struct TextPaintContext {
    const UiFonts* uiFonts = nullptr;
    const PaneGdiSet* pane = nullptr;  // the pane fonts and label colour of the pane style
    const ImeSettings* ime = nullptr;  // "ChnUI" and "FanTi"
    const UiLanguageState* language = nullptr;
    GbkBig5Converter* converter = nullptr;
};

struct MixedTextArgs {
    int x = 0;
    int y = 0;
    const char* text = "";   // GBK, or Big5 when gbkSource is false
    bool inverse = false;    // swap text and background colours, paint opaque
    uint32_t flags = 0;      // kMixedTextPaneStyle, kMixedTextScaledCells
    int cell = 16;           // width of a tab; of a two-byte cell in the cells-only script
    int lineHeight = 16;     // the line the baseline is centred in, outside pane style
    bool transparent = false;
    const RECT* clip = nullptr;  // its right edge wraps the text, or stops it
    bool stopAtEdge = false;
    TextScript script = TextScript::Automatic;
    bool gbkSource = true;
    bool measureOnly = false;
    // The text is a translation read from the interface-language file: under the Japanese and
    // Korean interfaces it is in their code page (932, 949), not GBK, and is drawn as such.
    bool interfaceText = false;
};

// Draws (or measures) the text; returns the width of its widest line and its total height.
SIZE DrawMixedText(HDC dc, const TextPaintContext& context, const MixedTextArgs& args);
// Measures only: at (0, 0), stopping at no edge, GBK source (or, for an interface text, the
// interface language's code page).
SIZE DrawMixedTextSimple(HDC dc, const TextPaintContext& context, const char* text,
                         uint32_t flags, int cell, int lineHeight, TextScript script,
                         bool interfaceText = false);
// The same for UTF-16 text, converted to GBK first; args.text is not read.
SIZE DrawMixedTextW(HDC dc, const TextPaintContext& context, const wchar_t* text,
                    const MixedTextArgs& args);
SIZE DrawMixedTextSimpleW(HDC dc, const TextPaintContext& context, const wchar_t* text,
                          uint32_t flags, int cell, int lineHeight, TextScript script);

// The extent of `count` bytes in the context's font.
SIZE GetTextExtent(HDC dc, const char* bytes, int count);
