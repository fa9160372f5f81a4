// printf-style interface texts: the format is looked up in the interface-language file and
// filled with the caller's values, the result bounded.
#pragma once

#include <cstdarg>

#include "AString.h"
#include "CodePage.h"
#include "ProfileFile.h"
#include "UiTranslate.h"

// The longest formatted interface text, in bytes; longer results are cut.
constexpr int kFormattedUiTextMax = 651;

// The format's translation (unless `noLookup`) filled with `args`. A translation whose
// conversions differ from the format's is not used: the file is anyone's to edit, and a
// mismatched conversion would read values the caller never passed.
AString FormatUIStringV(const UiLanguageState& language,
                        const char* format,
                        int noLookup,
                        va_list args,
                        const ProfileApi& api = UiTextFileApi());
AString FormatUIString(const UiLanguageState& language, const char* format, int noLookup, ...);
// The same with the translation already looked up (`translated` is the format itself when
// none is wanted).
AString FormatTranslatedV(const char* format, const char* translated, va_list args);
