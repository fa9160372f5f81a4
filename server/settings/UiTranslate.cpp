// TranslateUiText: a direct lookup of the text first; then a lookup of a normalised key
// without accelerator marks, trailing dots or colon and tabs, whose translation gets the dots
// and the colon back. Every byte the normalisation touches is below 0x40, so it never meets
// the second byte of a GBK character.
#include "UiTranslate.h"

#include <string_view>
#include <vector>

#include "GbkBig5Converter.h"
#include "PortableProfile.h"

namespace {

TraditionalConverterSource g_traditionalConverter = nullptr;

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

const ProfileApi& UiTextFileApi() {
    return PortableProfileApi();
}

void SetTraditionalUiConverter(TraditionalConverterSource source) {
    g_traditionalConverter = source;
}

int UiTextFileCodePage(int language) {
    // The Traditional interface reads the Chinese file; every other file is in its language's
    // own code page.
    return language == kUiChineseTraditional ? kCodePageGbk : UiLanguageCodePage(language, 1);
}

namespace {

GbkCode GbkCodeAt(const std::string& text, size_t at) {
    return MakeGbkCode(static_cast<uint8_t>(text[at]), static_cast<uint8_t>(text[at + 1]));
}

// Simplified GBK text shown in traditional characters: each two-byte character in its Big5
// form where it has one (with the converter's rules on the characters around it), else as
// it is.
std::u16string TraditionalWide(const std::string& gbk, GbkBig5Converter& converter) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < gbk.size();) {
        starts.push_back(at);
        const bool isPair = static_cast<uint8_t>(gbk[at]) >= 0x81 && at + 1 < gbk.size();
        at += isPair ? 2 : 1;
    }
    auto codeOf = [&](long index) {
        if (index < 0 || index >= static_cast<long>(starts.size())) {
            return GbkCode{};
        }
        const size_t at = starts[static_cast<size_t>(index)];
        return at + 1 < gbk.size() && static_cast<uint8_t>(gbk[at]) >= 0x81 ? GbkCodeAt(gbk, at)
                                                                            : GbkCode{};
    };
    std::u16string wide;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t at = starts[i];
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : gbk.size();
        const GbkCode code = codeOf(static_cast<long>(i));
        if (end - at == 2 && ValueOf(code) != 0) {
            const long index = static_cast<long>(i);
            const Big5Neighbours around{codeOf(index - 1), codeOf(index - 2), codeOf(index + 1),
                                        codeOf(index + 2)};
            const Big5Conversion big5 = converter.GbkToBig5Char(code, around);
            if (big5.isMapped) {
                const char bytes[2] = {static_cast<char>(LeadByte(big5.code)),
                                       static_cast<char>(TrailByte(big5.code))};
                wide += GbkToWideString(bytes, 2, kCodePageBig5);
                continue;
            }
        }
        wide += GbkToWideString(gbk.data() + at, static_cast<int>(end - at), kCodePageGbk);
    }
    return wide;
}

}  // namespace

std::u16string TranslateUiTextW(const UiLanguageState& language, const std::u16string& text,
                                int force, int codePage, const ProfileApi& api) {
    AString narrow;
    WideToMultiByte(text.c_str(), static_cast<int>(text.size()), narrow, kCodePageGbk);
    const AString translated = TranslateUiText(language, narrow, force, api);
    // Untranslated text goes back as given: a round trip through GBK would lose the
    // characters that GBK lacks.
    if (translated == narrow)
        return text;
    int readCodePage = codePage;
    if (codePage < 0) {
        readCodePage = UiTextFileCodePage(language.effectiveLanguage);
    } else if (codePage == kCodePageBig5) {
        readCodePage = kCodePageGbk;
    }
    GbkBig5Converter* converter =
        g_traditionalConverter != nullptr ? g_traditionalConverter() : nullptr;
    if (language.effectiveLanguage == kUiChineseTraditional && readCodePage == kCodePageGbk &&
        converter != nullptr) {
        return TraditionalWide(translated.GetString(), *converter);
    }
    return GbkToWideString(translated, translated.GetByteLength(), readCodePage);
}
