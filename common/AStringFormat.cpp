// AString::Format: printf-style formatting with the library's own parser. Besides the C
// conversions it knows %! (append an AString by pointer) and stops at %S or %n, appending the
// rest of the format text literally.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "AString.h"
#include "CodePage.h"

namespace {

constexpr const char* kDirectiveChars = "-+0 #*.123456789hlL";
constexpr const char* kNullText = "(null)";
constexpr int kSmallConversion = 64;

void AppendLiteral(AString& out, const char* text, size_t count) {
    if (count == 0)
        return;
    if (out.IsWide())
        out.AppendWidened(text, static_cast<int>(count));
    else
        out.ConcatInPlace(text, static_cast<int>(count));
}

// The flags, width and precision of a collected conversion directive, without length modifiers
// and without '*': a '*' takes no argument here, so the C library must not take one either.
struct ParsedDirective {
    std::string flagsWidthPrecision;
    int longCount = 0;
    bool hasLongDouble = false;
    int precision = -1;  // -1: none given
};

ParsedDirective ParseDirective(const std::string& collected) {
    ParsedDirective directive;
    for (size_t i = 0; i < collected.size(); ++i) {
        const char c = collected[i];
        if (c == 'l')
            ++directive.longCount;
        else if (c == 'L')
            directive.hasLongDouble = true;
        else if (c != 'h' && c != '*')
            directive.flagsWidthPrecision += c;
        if (c == '.' && i + 1 < collected.size() && collected[i + 1] >= '0' &&
            collected[i + 1] <= '9') {
            int value = 0;
            for (size_t j = i + 1;
                 j < collected.size() && collected[j] >= '0' && collected[j] <= '9'; ++j)
                value = value > 100000000 ? value : value * 10 + (collected[j] - '0');
            directive.precision = value;
        }
    }
    return directive;
}

// Formats one value with the C library into a buffer sized for the result.
template <typename T>
void AppendConverted(AString& out, const std::string& format, T value) {
    char small[kSmallConversion];
    const int n = std::snprintf(small, sizeof small, format.c_str(), value);
    if (n < 0)
        return;
    if (n < static_cast<int>(sizeof small)) {
        AppendLiteral(out, small, static_cast<size_t>(n));
        return;
    }
    std::string large(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(large.data(), large.size(), format.c_str(), value);
    AppendLiteral(out, large.data(), static_cast<size_t>(n));
}

void AppendText(AString& out, const char* text, int precision) {
    if (!text)
        text = kNullText;
    const size_t length =
        precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : std::strlen(text);
    AppendLiteral(out, text, length);
}

void AppendInteger(AString& out, const ParsedDirective& directive, char conversion, va_list& args) {
    const bool isSigned = conversion == 'd' || conversion == 'i';
    std::string format = "%" + directive.flagsWidthPrecision;
    // Without 'l' the value is 32 bits; with 'l' or 'll' it is what the caller passed.
    if (directive.longCount >= 2) {
        format += std::string("ll") + conversion;
        if (isSigned)
            AppendConverted(out, format, va_arg(args, long long));
        else
            AppendConverted(out, format, va_arg(args, unsigned long long));
    } else if (directive.longCount == 1) {
        format += std::string("l") + conversion;
        if (isSigned)
            AppendConverted(out, format, va_arg(args, long));
        else
            AppendConverted(out, format, va_arg(args, unsigned long));
    } else {
        format += conversion;
        if (isSigned)
            AppendConverted(out, format, va_arg(args, int));
        else
            AppendConverted(out, format, va_arg(args, unsigned int));
    }
}

void AppendFloating(AString& out,
                    const ParsedDirective& directive,
                    char conversion,
                    va_list& args) {
    std::string format = "%" + directive.flagsWidthPrecision;
    if (directive.hasLongDouble) {
        format += std::string("L") + conversion;
        AppendConverted(out, format, va_arg(args, long double));
    } else {
        format += conversion;
        AppendConverted(out, format, va_arg(args, double));
    }
}

// %C: a wide character (one UTF-16 unit) in the narrow text of the string's code page; one
// that the code page lacks comes out as '?', and 0 appends nothing.
void AppendWideChar(AString& out, int value, int codePage) {
    const char16_t unit = static_cast<char16_t>(value);
    if (unit == 0)
        return;
    AString narrow;
    if (WideToMultiByte(&unit, 1, narrow, codePage) == 0 || narrow.IsEmpty())
        narrow = "?";
    AppendLiteral(out, narrow.GetString(), static_cast<size_t>(narrow.GetByteLength()));
}

enum class Step { Go, Stop };

// Appends the conversion at `*cursor` (just after its '%') and moves past it.
Step AppendConversion(AString& out, const char** cursor, va_list& args, int codePage) {
    const char* p = *cursor;
    std::string collected;
    while (*p && std::strchr(kDirectiveChars, *p))
        collected += *p++;
    if (!*p) {  // the format ends inside a conversion directive
        *cursor = p;
        return Step::Stop;
    }
    const char conversion = *p++;
    *cursor = p;
    const ParsedDirective directive = ParseDirective(collected);
    switch (conversion) {
        case 's':
            AppendText(out, va_arg(args, const char*), directive.precision);
            return Step::Go;
        case '!':
            if (const AString* other = va_arg(args, const AString*))
                out += *other;
            return Step::Go;
        case 'c':
            AppendConverted(out, "%" + directive.flagsWidthPrecision + "c", va_arg(args, int));
            return Step::Go;
        case 'C':
            AppendWideChar(out, va_arg(args, int), codePage);
            return Step::Go;
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            AppendInteger(out, directive, conversion, args);
            return Step::Go;
        case 'p':  // a pointer is pointer-sized, not 32 bits, on 64-bit Windows and Linux
            AppendConverted(out, "%" + directive.flagsWidthPrecision + "p", va_arg(args, void*));
            return Step::Go;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            AppendFloating(out, directive, conversion, args);
            return Step::Go;
        case 'S':
        case 'n':
            return Step::Stop;
        default:
            AppendLiteral(out, &conversion, 1);  // so "%%" gives one '%'
            return Step::Go;
    }
}

}  // namespace

void AString::Format(const char* format, ...) {
    // The result is built apart and assigned at the end, so an argument may point into this
    // very string.
    AString out;
    if (format) {
        va_list args;
        va_start(args, format);
        const char* p = format;
        while (const char* percent = std::strchr(p, '%')) {
            AppendLiteral(out, p, static_cast<size_t>(percent - p));
            p = percent + 1;
            if (AppendConversion(out, &p, args, GetCodePage()) == Step::Stop)
                break;
        }
        va_end(args);
        AppendLiteral(out, p, std::strlen(p));
    }
    if (!out.IsEmpty()) {
        out.SetSpare(GetSpare());
        if (!out.IsWide())
            out.SetCodePage(GetCodePage());
    }
    *this = std::move(out);
}
