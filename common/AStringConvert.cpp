// Conversion of an AString between narrow text in a code page and UTF-16.
#include <cstring>

#include "AString.h"
#include "CodePage.h"

// Narrow text without a code page of its own is the system's GBK. (Guessing the script from
// the bytes taken as UTF-16 would read GBK as kana or hangul.)
int AString::CodePageForWide() const {
    const int own = Header()->codePage;
    return own > 0 ? own : kCodePageGbk;
}

int AString::ToWide(int codePage) {
    if (IsWide())
        return 0;
    if (IsEmpty()) {
        if (!IsSharedEmpty())
            TakeText(ShareEmpty());
        return 1;
    }
    AString result;
    if (!MultiByteToWide(m_text, Header()->length, result,
                         codePage < 0 ? CodePageForWide() : codePage)) {
        TakeText(ShareEmpty());  // never keep the old text as if it had been converted
        return 0;
    }
    *this = std::move(result);
    return 1;
}

int AString::ToNarrow(int codePage) {
    if (!IsWide())
        return 0;
    if (codePage < 0) {
        const int own = Header()->codePage;
        codePage =
            own > 0 ? own : UiLanguageCodePage(DetectScriptLanguage(GetWide(), GetLength()), 1);
    }
    AString result;
    if (!WideToCodePageString(*this, result, codePage)) {
        TakeText(ShareEmpty());
        return 0;
    }
    const int textLength = static_cast<int>(std::strlen(result.m_text));
    if (textLength < result.GetByteLength()) {  // the narrow text ends at its first zero byte
        result = AString(textLength, result.m_text);
        result.SetCodePage(kAStringConvertedCodePage);
    }
    *this = std::move(result);
    return 1;
}
