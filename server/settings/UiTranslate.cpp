// TranslateUiText: a direct lookup of the text first; then a lookup of a normalised key
// without accelerator marks, trailing dots or colon and tabs, whose translation gets the dots
// and the colon back. Every byte the normalisation touches is below 0x40, so it never meets
// the second byte of a GBK character.
#include "UiTranslate.h"

#include <string_view>

namespace {

// At most 511 bytes of a translation are read.
constexpr uint32_t kTranslationBufferSize = 512;

std::string LookUp(const UiLanguageState& language, const ProfileApi& api,
                   const std::string& key) {
    return api.ReadString(language.iniPath, kUiTextSection, key.c_str(), "",
                          kTranslationBufferSize);
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    for (size_t at = text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
}

size_t CountTrailingDots(std::string_view text) {
    size_t dots = 0;
    while (dots < text.size() && text[text.size() - 1 - dots] == '.')
        ++dots;
    return dots;
}

bool EndsInTwoDots(std::string_view text) {
    return text.size() > 2 && text[text.size() - 1] == '.' && text[text.size() - 2] == '.';
}

struct NormalisedKey {
    std::string key;
    size_t dots = 0;
    bool hadColon = false;
};

NormalisedKey Normalise(std::string_view text) {
    NormalisedKey n;
    n.dots = CountTrailingDots(text);
    n.key = text;
    if (n.key.size() >= 2 && n.key.back() == ':') {
        n.key.pop_back();
        n.hadColon = true;
    }
    ReplaceAll(n.key, "&", "");
    ReplaceAll(n.key, "...", "");
    ReplaceAll(n.key, "..", "");
    ReplaceAll(n.key, "\t", " ");
    return n;
}

std::string LookUpNormalised(const UiLanguageState& language, const ProfileApi& api,
                             std::string key) {
    std::string value = LookUp(language, api, key);
    if (!value.empty())
        return value;
    const std::string before = key;
    ReplaceAll(key, " / ", "/");
    ReplaceAll(key, " / ", "/");
    return key == before ? std::string() : LookUp(language, api, key);
}

}  // namespace

AString TranslateUiText(const UiLanguageState& language, const char* text, int force,
                        const ProfileApi& api) {
    if (language.effectiveLanguage == kUiEnglish && force == 0)
        return AString(text);
    if (*text == '\0')
        return AString();
    const std::string direct = LookUp(language, api, text);
    if (!direct.empty())
        return AString(direct.c_str());
    const NormalisedKey normalised = Normalise(text);
    std::string value = LookUpNormalised(language, api, normalised.key);
    if (value.empty())
        return AString(text);
    ReplaceAll(value, "\\n", " \n");
    if (normalised.dots > 0 && !EndsInTwoDots(value))
        value.append(normalised.dots, '.');
    if (normalised.hadColon)
        value += ':';
    return AString(value.c_str());
}

std::u16string TranslateUiTextW(const UiLanguageState& language, const std::u16string& text,
                                int force, int codePage, const ProfileApi& api) {
    AString narrow;
    WideToMultiByte(text.c_str(), static_cast<int>(text.size()), narrow, kCodePageGbk);
    const AString translated = TranslateUiText(language, narrow, force, api);
    // Untranslated text goes back as given: a round trip through GBK would lose the
    // characters that GBK lacks.
    if (translated == narrow)
        return text;
    const int readCodePage = (codePage < 0 || codePage == kCodePageBig5) ? kCodePageGbk : codePage;
    return GbkToWideString(translated, translated.GetByteLength(), readCodePage);
}
