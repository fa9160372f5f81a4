// Conversions between narrow text in a code page (GBK unless told otherwise) and UTF-16, for
// single characters and whole strings. The platform does the work behind CodePageBackend.h.
#include <cstring>
#include <string>

#include "CodePage.h"
#include "CodePageBackend.h"

namespace {

// Bytes one UTF-16 unit can take at most in the code page.
int MaxBytesPerUnit(int codePage) {
    return codePage == kCodePageUtf8 ? 3 : 2;
}

// Converts into `out`, sized for the worst case; returns false when nothing converts.
bool DecodeInto(int codePage, const char* text, int count, std::u16string& out) {
    out.resize(static_cast<size_t>(count));  // a byte never makes more than one unit
    const int units = DecodeToUtf16(EffectiveCodePage(codePage), text, count, out.data(), count);
    out.resize(static_cast<size_t>(units));
    return units > 0;
}

// Reused between calls so that converting many strings does not allocate each time.
std::u16string& DecodeScratch() {
    thread_local std::u16string scratch;
    return scratch;
}

std::string& EncodeScratch() {
    thread_local std::string scratch;
    return scratch;
}

int TextLength(const char* text, int count) {
    return count > 0 ? count : static_cast<int>(std::strlen(text));
}

}  // namespace

int EffectiveCodePage(int codePage) {
    return codePage > 0 ? codePage : kCodePageGbk;
}

uint16_t WideCharToGbk(char16_t unit) {
    char bytes[4] = {};
    const int n = EncodeFromUtf16(kCodePageGbk, &unit, 1, bytes, sizeof bytes);
    // A unit GBK lacks comes back as the replacement '?': that is no conversion.
    if (n < 1 || n > 2 || (n == 1 && bytes[0] == '?' && unit != u'?'))
        return 0;
    const auto first = static_cast<uint8_t>(bytes[0]);
    const auto second = static_cast<uint8_t>(n == 2 ? bytes[1] : 0);
    return static_cast<uint16_t>(first | second << 8);
}

char16_t GbkToWideChar(const char* twoBytes) {
    if (!twoBytes)
        return 0;
    char16_t units[2] = {};
    const int count = twoBytes[0] ? 2 : 1;
    const int n = DecodeToUtf16(kCodePageGbk, twoBytes, count, units, 2);
    return n > 0 ? units[0] : 0;
}

int WideToMultiByte(const char16_t* units, int count, AString& out, int codePage) {
    if (!units || count <= 0) {
        out = AString();
        return 0;
    }
    codePage = EffectiveCodePage(codePage);
    std::string& scratch = EncodeScratch();
    const size_t room = static_cast<size_t>(count) * MaxBytesPerUnit(codePage);
    if (scratch.size() < room)
        scratch.resize(room);
    const int bytes =
        EncodeFromUtf16(codePage, units, count, scratch.data(), static_cast<int>(room));
    if (bytes <= 0) {
        out = AString();
        return 0;
    }
    AString result(bytes, scratch.data());
    result.SetCodePage(kAStringConvertedCodePage);
    out = std::move(result);
    return 1;
}

int WideToCodePageString(const AString& wide, AString& out, int codePage) {
    const AString source(wide);  // `out` may be `wide` itself
    return WideToMultiByte(source.GetWide(), source.GetByteLength() / 2, out, codePage);
}

int MultiByteToWide(const char* text, int count, AString& out, int codePage) {
    if (!text || (count <= 0 && !*text)) {
        out = AString();
        return 0;
    }
    count = TextLength(text, count);
    std::u16string& scratch = DecodeScratch();
    if (scratch.size() < static_cast<size_t>(count))
        scratch.resize(static_cast<size_t>(count));
    const int units =
        DecodeToUtf16(EffectiveCodePage(codePage), text, count, scratch.data(), count);
    if (units <= 0) {
        out = AString();
        return 0;
    }
    AString result(scratch.data(), units);
    result.SetCodePage(kAStringConvertedCodePage);
    out = std::move(result);
    return 1;
}

std::u16string GbkToWideCString(const char* text, int count) {
    return GbkToWideString(text, count, kCodePageGbk);
}

std::u16string GbkToWideString(const char* text, int count, int codePage) {
    std::u16string result;
    if (!text || (count <= 0 && !*text))
        return result;
    DecodeInto(codePage < 0 ? kCodePageGbk : codePage, text, TextLength(text, count), result);
    return result;
}
