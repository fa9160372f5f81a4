/*
 * Formats printf-style interface texts. The format is looked up in the interface-language file
 * unless the caller opts out. The format that is used is filled with the caller's arguments in a
 * fixed stack buffer, and the result is returned as an AString.
 */
#include "UiFormat.h"

#include <cstdio>

#include "PrintfConversions.h"
#include "UiTranslate.h"

AString FormatUIStringV(const UiLanguageState& language, const char* format, int noLookup,
                        va_list args, const ProfileApi& api) {
    // With noLookup set, the format itself stands in as its own translation, so ChooseSafeFormat
    // sees two identical texts.
    const AString translated = noLookup != 0 ? AString(format)
                                             : TranslateUiText(language, format, 0, api);
    return FormatTranslatedV(format, translated, args);
}

AString FormatTranslatedV(const char* format, const char* translated, va_list args) {
    char text[kFormattedUiTextMax + 1];
    const int written =
        std::vsnprintf(text, sizeof text, ChooseSafeFormat(format, translated), args);
    // vsnprintf reports an encoding error with a negative result and leaves the buffer
    // unspecified, so it is emptied. A long result is cut to kFormattedUiTextMax bytes and still
    // ends in a NUL.
    if (written < 0) {
        text[0] = '\0';
    }
    return AString(text);
}

AString FormatUIString(const UiLanguageState& language, const char* format, int noLookup, ...) {
    va_list args;
    va_start(args, noLookup);
    AString text = FormatUIStringV(language, format, noLookup, args);
    va_end(args);
    return text;
}
