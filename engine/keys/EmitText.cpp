// The single exit of committed text: the exchange file's "Emit" and "str", which the text
// service reads after the key. On the way out the text may be turned into traditional
// characters and spaced out, and the word forecast sees it.
#include <cstring>
#include <vector>

#include "ChnChars.h"
#include "CodePage.h"
#include "GbkBig5Converter.h"
#include "GbkChars.h"
#include "ImeSettings.h"

namespace {

// One character of the text being emitted: its bytes and, for a two-byte one, its code.
struct OutChar {
    int pos;
    int bytes;
    GbkCode code;
};

std::vector<OutChar> SplitIntoChars(const AString& text) {
    std::vector<OutChar> chars;
    for (int pos = 0; pos < text.GetByteLength();) {
        const int bytes = GbkCharBytesAt(text, pos);
        const GbkCode code = bytes == 2 ? ReadGbkCode(text.GetString() + pos) : GbkCode{};
        chars.push_back({pos, bytes, code});
        pos += bytes;
    }
    return chars;
}

GbkCode CodeAt(const std::vector<OutChar>& chars, long index) {
    if (index < 0 || index >= static_cast<long>(chars.size())) {
        return GbkCode{};
    }
    return chars[static_cast<size_t>(index)].code;
}

// The traditional form of chars[i] in GBK, or the character itself when it has none: the
// committed text keeps every character it had.
AString TraditionalOf(const std::vector<OutChar>& chars, size_t i, const AString& original) {
    GbkBig5Converter* converter = CDictTop::Big5Converter();
    if (converter == nullptr) {
        return original;
    }
    const long at = static_cast<long>(i);
    const Big5Neighbours around{CodeAt(chars, at - 1), CodeAt(chars, at - 2), CodeAt(chars, at + 1),
                                CodeAt(chars, at + 2)};
    const Big5Conversion big5 = converter->GbkToBig5Char(chars[i].code, around);
    if (!big5.isMapped) {
        return original;
    }
    const char big5Bytes[2] = {static_cast<char>(LeadByte(big5.code)),
                               static_cast<char>(TrailByte(big5.code))};
    const std::u16string wide = GbkToWideString(big5Bytes, 2, kCodePageBig5);
    AString gbk;
    if (wide.empty() ||
        !WideToMultiByte(wide.data(), static_cast<int>(wide.size()), gbk, kCodePageGbk)) {
        return original;
    }
    const bool isOneGbkChar = gbk.GetByteLength() == 2 && GbkCharBytesAt(gbk, 0) == 2;
    return isOneGbkChar ? gbk : original;
}

}  // namespace

void CChnChars::EmitText(FocusWindow,
                         const char* text,
                         int length,
                         int traditional,
                         int,
                         int noTraditional) {
    if (text == nullptr || length <= 0) {
        return;
    }
    // The text ends at its NUL whatever length claims.
    const AString committed(static_cast<int>(strnlen(text, static_cast<size_t>(length))), text);
    if (committed.IsEmpty()) {
        return;
    }
    const bool forecast = m_settings[ImeIndex::useZiCiForecast] != 0;
    if (forecast) {
        AddForecastContext(committed, committed.GetByteLength());
    }
    const bool spaced = m_settings[ImeIndex::AddSpaceInOutput] != 0;
    const bool toTraditional = traditional && !noTraditional;
    const AString out =
        traditional || spaced ? RewriteOutput(committed, toTraditional, spaced) : committed;
    m_host.WriteImeEmit(1);
    m_host.WriteImeStr(out, out.GetByteLength());
    ++m_emitCount;
    if (forecast) {
        ShowForecastTip(committed);
    }
}

AString CChnChars::TraditionalText(const AString& text) {
    const std::vector<OutChar> chars = SplitIntoChars(text);
    AString out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const AString original = text.Mid(chars[i].pos, chars[i].bytes);
        out += chars[i].bytes == 2 ? TraditionalOf(chars, i, original) : original;
    }
    return out;
}

AString CChnChars::RewriteOutput(const AString& text, bool toTraditional, bool spaced) const {
    const std::vector<OutChar> chars = SplitIntoChars(text);
    AString out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const AString original = text.Mid(chars[i].pos, chars[i].bytes);
        if (chars[i].bytes == 1) {
            out += original;
            continue;
        }
        out += toTraditional ? TraditionalOf(chars, i, original) : original;
        if (spaced && !IsFullWidthAlnumGbk(ValueOf(chars[i].code))) {
            out += ' ';
        }
    }
    return out;
}
