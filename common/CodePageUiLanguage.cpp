// Interface languages: their table, file names and paths, and the code pages and font
// character sets that go with them.
#include "CodePage.h"
#include "CodePageBackend.h"

namespace {

// A language id keeps its primary language in the low ten bits and its sublanguage above them;
// LangIdToUiLanguage splits it with these two.
constexpr int kLangPrimaryMask = 0x3FF;
constexpr int kLangSubShift = 10;
constexpr int kLangChinese = 4, kLangGerman = 7, kLangJapanese = 17, kLangKorean = 18;
constexpr int kSubLangChineseSimplified = 2, kSubLangChineseSingapore = 4;

constexpr int kAnsiCharset = 0, kShiftJisCharset = 128, kHangulCharset = 129;
constexpr int kGb2312Charset = 134, kChineseBig5Charset = 136;

bool IsKnownLanguage(int language) {
    return language >= 0 && language < kUiLanguageCount;
}

// Both Chinese interfaces share one file without a suffix.
const char* FileSuffixForPath(int language) {
    // An unknown language also gets no suffix and so falls back to the unsuffixed file; the
    // table's Traditional Chinese suffix is not used for paths.
    if (language == kUiChineseSimplified || language == kUiChineseTraditional ||
        !IsKnownLanguage(language))
        return "";
    return UiLanguageTable[language].fileSuffix;
}

}  // namespace

const UiLanguageRow UiLanguageTable[kUiLanguageCount] = {
    {"English", 1, "en"},    {"Chinese(Simplified)", 0, ""}, {"Chinese(Traditional)", 0, "b5"},
    {"German", 1, "German"}, {"Japanese", 1, "Japanese"},    {"Korean", 1, "Korean"},
};

// A negative language means the effective one. With German the path is the data folder followed by
// vendrasi_German.ini; with either Chinese it is just vendrasi.ini.
AString UiIniPathForLanguage(const UiLanguageState& state, int language) {
    if (language < 0)
        language = state.effectiveLanguage;
    const char* suffix = FileSuffixForPath(language);
    AString path;
    path.Format("%svendrasi%s%s.ini", state.dataFolder.GetString(), *suffix ? "_" : "", suffix);
    return path;
}

// A language of zero or below falls back to the western language last used, and iniPath is rebuilt
// from the result so it follows effectiveLanguage.
void SetUiLanguage(UiLanguageState& state, int language) {
    state.effectiveLanguage =
        static_cast<int16_t>(language > 0 ? language : state.westernLanguageUsed);
    state.iniPath = UiIniPathForLanguage(state, state.effectiveLanguage);
}

// Gives "_" plus the table suffix only when both the asked and the effective language have one.
// With German effective, Japanese gives _Japanese and Traditional Chinese gives _b5; with
// Simplified Chinese effective, every language gives an empty string.
AString UiLanguageSuffix(const UiLanguageState& state, int language) {
    if (!IsKnownLanguage(language) || !*UiLanguageTable[language].fileSuffix)
        return AString();
    const int effective = state.effectiveLanguage;
    if (!IsKnownLanguage(effective) || !*UiLanguageTable[effective].fileSuffix)
        return AString();
    AString suffix("_");
    suffix += UiLanguageTable[language].fileSuffix;
    return suffix;
}

// Any value outside the four East Asian languages, out-of-range ones included, counts as western.
bool IsWesternUiLanguage(int language) {
    return language != kUiChineseSimplified && language != kUiChineseTraditional &&
           language != kUiJapanese && language != kUiKorean;
}

// Example: 0x0804 splits into primary 4 and sublanguage 2, which is Simplified Chinese. A Chinese
// id with another sublanguage maps to Traditional, and an unlisted primary to English.
int LangIdToUiLanguage(uint16_t langId) {
    const int primary = langId & kLangPrimaryMask;
    const int sub = langId >> kLangSubShift;
    switch (primary) {
        case kLangChinese:
            return sub == kSubLangChineseSimplified || sub == kSubLangChineseSingapore
                       ? kUiChineseSimplified
                       : kUiChineseTraditional;
        case kLangGerman:
            return kUiGerman;
        case kLangJapanese:
            return kUiJapanese;
        case kLangKorean:
            return kUiKorean;
        default:
            return kUiEnglish;
    }
}

// A nonzero isLanguage means value is an interface language, otherwise a font character set.
// Languages without a page of their own, English and German included, get GBK; unknown character
// sets get the Western page.
int UiLanguageCodePage(int value, int isLanguage) {
    if (isLanguage) {
        switch (value) {
            case kUiChineseTraditional:
                return kCodePageBig5;
            case kUiJapanese:
                return kCodePageShiftJis;
            case kUiKorean:
                return kCodePageKorean;
            default:
                return kCodePageGbk;
        }
    }
    switch (value) {
        case kShiftJisCharset:
            return kCodePageShiftJis;
        case kHangulCharset:
            return kCodePageKorean;
        case kGb2312Charset:
            return kCodePageGbk;
        case kChineseBig5Charset:
            return kCodePageBig5;
        default:
            return kCodePageWestern;
    }
}

// When isLanguage is nonzero, only English maps to the ANSI set and unlisted languages such as
// German map to GB2312. Given a code page, the Western page and any unlisted one also give GB2312.
int UiLanguageCharset(int value, int isLanguage) {
    if (isLanguage) {
        switch (value) {
            case kUiEnglish:
                return kAnsiCharset;
            case kUiChineseTraditional:
                return kChineseBig5Charset;
            case kUiJapanese:
                return kShiftJisCharset;
            case kUiKorean:
                return kHangulCharset;
            default:
                return kGb2312Charset;
        }
    }
    switch (value) {
        case kCodePageShiftJis:
            return kShiftJisCharset;
        case kCodePageKorean:
            return kHangulCharset;
        case kCodePageBig5:
            return kChineseBig5Charset;
        default:
            return kGb2312Charset;
    }
}

bool IsDbcsCodePage(int codePage) {
    return codePage == kCodePageShiftJis || codePage == kCodePageGbk ||
           codePage == kCodePageKorean || codePage == kCodePageBig5;
}

// Zero or a negative code page counts as single-byte.
bool IsSbcsCodePage(int codePage) {
    return codePage <= 0 || codePage == kCodePageWestern;
}

bool IsDbcsSystem() {
    return SystemCodePageIsDbcs();
}

namespace {

// Both bounds are inclusive.
struct ScriptRange {
    char16_t first, last;
    int language;
};
constexpr ScriptRange kScriptRanges[] = {
    {0x3401, 0x9FA5, kUiChineseSimplified},
    {0xF90E, 0xFA2D, kUiChineseSimplified},
    {0x3040, 0x30FF, kUiJapanese},
    {0x31F0, 0x31FF, kUiJapanese},
    {0x1100, 0x11FF, kUiKorean},
    {0x3130, 0x318F, kUiKorean},
    {0xAC00, 0xD7A3, kUiKorean},
};

}  // namespace

// Scans the units in order and returns the language of the first one inside any range. A null
// pointer, a count of zero or text with no listed unit gives English.
int DetectScriptLanguage(const char16_t* units, int count) {
    for (int i = 0; units && i < count; ++i) {
        for (const ScriptRange& range : kScriptRanges) {
            if (units[i] >= range.first && units[i] <= range.last)
                return range.language;
        }
    }
    return kUiEnglish;
}
