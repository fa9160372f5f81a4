// Building the character information text. Headings come in Chinese or English by the
// interface language; positions are counted in UTF-16 units as the rich edit control does.
#include "CharInfoText.h"

#include <cstdio>
#include <cstring>

#include "ChnChars.h"
#include "CodePage.h"
#include "GbkChars.h"
#include "ImeSettings.h"

namespace {

// The stroke digits '1' to '5' of the parts data by name: 一 丨 丿 ＼ 折.
constexpr const char* kStrokeNames[] = {"\xD2\xBB", "\xD8\xAD", "\xD8\xAF", "\xA3\xDC", "\xD5\xDB"};
constexpr const char* kPartsHeadingChinese = "\xA1\xBE\xB7\xD6\xBD\xE2\xA1\xBF";  // 【分解】
constexpr const char* kPartsHeadingEnglish = "\xA1\xBEParts\xA1\xBF";
constexpr const char* kStrokesHeadingChinese = "\xA1\xBE\xB1\xCA\xCB\xB3\xA1\xBF";  // 【笔顺】
constexpr const char* kStrokesHeadingEnglish = "\xA1\xBEStroke Order\xA1\xBF";
// FormatStrokeOrderText only tests whether this mark is present anywhere in the finished
// paragraph, so the note is appended once, however many bent strokes occur.
constexpr const char* kBentStrokeMark = "\xA3\xF6";  // ｖ
// "\n\n*ｖ代表类似"弋"中的折笔划."
constexpr const char* kBentStrokeNote =
    "\n\n*\xA3\xF6\xB4\xFA\xB1\xED\xC0\xE0\xCB\xC6\"\xDF\xAE\"\xD6\xD0\xB5\xC4\xD5\xDB\xB1\xCA"
    "\xBB\xAE.";
// " %s\n\n【字义】%s\n\n"
constexpr const char* kReadingsFormatChinese = " %s\n\n\xA1\xBE\xD7\xD6\xD2\xE5\xA1\xBF";
constexpr const char* kReadingsFormatEnglish =
    " %s\n\n\xA1\xBE"
    "Definition\xA1\xBF ";
constexpr const char* kCommonSet2500Text = "2500 Common Character Set";
constexpr const char* kCommonSetGb2312Text = "6763 Common Character Set (GB2312)";
constexpr const char* kNotCommonText = "Not Common Character";
// Either of the two lowest definition flags puts the character in the 2500 set. CommonSetOf checks
// this before it tries the ch2py lookup.
constexpr uint16_t kCommonSetFlags = 0x0003;
constexpr int kStrokeOrderMode = 1;  // full expansion: down to the stroke digits
constexpr int kPartsMode = 2;        // down to the base components
// The longest code line the two formats can produce is about forty bytes, well inside this buffer;
// snprintf would truncate rather than overrun.
constexpr int kCodeLineBytes = 80;

// Digit '3' maps to index 2, the third name. Any other byte returns null, and NameStrokes then
// copies it unchanged.
const char* StrokeName(char digit) {
    return digit >= '1' && digit <= '5' ? kStrokeNames[digit - '1'] : nullptr;
}

// The text with each stroke digit named; count gets the number of characters.
AString NameStrokes(const AString& text, int& count) {
    // Only single-byte characters are looked up as stroke digits. For example, "12" becomes two
    // stroke names, with count 2.
    AString out;
    count = 0;
    // count rises in the loop's increment clause, once per character of one or two bytes, not once
    // per byte.
    for (int pos = 0; pos < text.GetByteLength(); ++count) {
        const int bytes = GbkCharBytesAt(text, pos);
        const char* name = bytes == 1 ? StrokeName(text[pos]) : nullptr;
        out += name != nullptr ? AString(name) : text.Mid(pos, bytes);
        pos += bytes;
    }
    return out;
}

// A two-byte GBK character is one UTF-16 unit, so a byte count would overshoot the rich edit
// positions.
int Utf16Length(const AString& gbk) {
    return static_cast<int>(GbkToWideString(gbk, gbk.GetByteLength(), kCodePageGbk).size());
}

// "\n\nGB码: %X%X    Unicode: %d(%X)\n": the GBK bytes and the UTF-16 code.
AString CodeLine(const AString& character, bool chinese) {
    // Only the first two bytes are shown. A one-byte character gets no code line at all.
    if (character.GetByteLength() < 2) {
        return AString();
    }
    const std::u16string wide = GbkToWideString(character, 2, kCodePageGbk);
    // The same code is printed in decimal and hex, e.g. 0x4E00 prints as 19968(4E00). An empty
    // conversion prints 0.
    const int unicode = wide.empty() ? 0 : static_cast<int>(wide[0]);
    char line[kCodeLineBytes];
    std::snprintf(line, sizeof(line),
                  chinese ? "\n\nGB\xC2\xEB: %X%X    Unicode: %d(%X)\n"
                          : "\n\nGB Code: %X%X    Unicode: %d(%X)\n",
                  static_cast<uint8_t>(character[0]), static_cast<uint8_t>(character[1]), unicode,
                  unicode);
    return AString(line);
}

// Two passes: snprintf with a null buffer measures the length, then writes into an AString buffer
// of that size plus the terminator. ReleaseBuffer(size) then sets the length without the
// terminator. The format must take exactly one %s.
AString Printf(const char* format, const char* text) {
    const int size = std::snprintf(nullptr, 0, format, text);
    AString out;
    char* buffer = out.GetBuffer(size + 1);
    std::snprintf(buffer, static_cast<size_t>(size) + 1, format, text);
    out.ReleaseBuffer(size);
    return out;
}

}  // namespace

// The character count from NameStrokes is not needed here.
AString FormatPartsText(const AString& parts, bool chinese) {
    int count = 0;
    return AString(chinese ? kPartsHeadingChinese : kPartsHeadingEnglish) +
           NameStrokes(parts, count) + "\n";
}

// Each character of the parts string is expanded fully to stroke digits and then named. A part
// that yields more than one character, such as "25", is wrapped in parentheses; a single stroke
// stays bare.
AString FormatStrokeOrderText(CDictTop& dict, const AString& parts, bool chinese) {
    AString out(chinese ? kStrokesHeadingChinese : kStrokesHeadingEnglish);
    for (int pos = 0; pos < parts.GetByteLength();) {
        const int bytes = GbkCharBytesAt(parts, pos);
        AString strokes;
        dict.ExpandCharParts(strokes, parts.Mid(pos, bytes), kStrokeOrderMode);
        pos += bytes;
        int count = 0;
        const AString named = NameStrokes(strokes, count);
        out += count > 1 ? "(" + named + ")" : named;
    }
    if (out.Find(kBentStrokeMark) >= 0) {
        out += kBentStrokeNote;
    }
    return out;
}

// The text returned is English; BuildCharInfoText translates it before showing it.
const char* CChnChars::CommonSetOf(const AString& character, uint16_t definitionFlags) {
    if ((definitionFlags & kCommonSetFlags) != 0) {
        return kCommonSet2500Text;
    }
    return character.GetByteLength() >= 2 && m_ch2pyMap.Find(ReadGbkPairKey(character)) != nullptr
               ? kCommonSetGb2312Text
               : kNotCommonText;
}

// m_ziDefinitionsLoaded is set after the first load attempt whatever its outcome, so the data
// folder is read at most once.
CharInfoText CChnChars::BuildCharInfoText(const AString& character) {
    const bool chinese = m_settings[ImeIndex::ChnUI] != 0;
    AString readings;
    // With shorthand and prefix set, shorthand readings such as zhag are dropped. The text starts
    // with the character and two spaces, then the toned readings separated by ", ". A character
    // without readings shows itself instead.
    GetWordPinyin(character, nullptr, &readings, 1, 1, 0);
    if (readings.IsEmpty()) {
        readings = character;
    }
    if (!m_ziDefinitionsLoaded) {
        LoadZiDefinitions(m_host.DataFolder());
        m_ziDefinitionsLoaded = 1;
    }
    AString definition;
    uint16_t flags = 0;
    GetZiDefinition(definition, character, &flags);

    // Both readings formats begin with " %s\n\n", so measuring that prefix alone gives the heading
    // position in either language.
    CharInfoText info;
    info.text = Printf(chinese ? kReadingsFormatChinese : kReadingsFormatEnglish, readings);
    // The heading begins where the readings line and its blank line end.
    info.definitionStart = Utf16Length(Printf(" %s\n\n", readings));
    info.text += definition + "\n\n";

    AString parts;
    // One base-component expansion feeds both the parts paragraph and the stroke-order paragraph.
    ExpandCharParts(parts, character, kPartsMode);
    info.text +=
        FormatPartsText(parts, chinese) + FormatStrokeOrderText(*this, parts, chinese) + "\n\n\n";
    info.text +=
        "\xA1\xBE" + m_host.TranslateUiText(CommonSetOf(character, flags)) + "\xA1\xBF\n\n";
    // The position is measured before CodeLine is appended, so it falls on the two newlines that
    // open the code line.
    info.codeLineStart = Utf16Length(info.text);
    info.text += CodeLine(character, chinese);
    return info;
}
