// Reads a printf format as the list of arguments it takes.
#include "PrintfConversions.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kFlags = "-+ 0#";
constexpr const char* kIntegerConversions = "diouxXc";
constexpr const char* kFloatConversions = "eEfFgGaA";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsOneOf(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Width or precision: digits, or '*' which takes an int argument.
void SkipCount(const char*& p, std::vector<std::string>& arguments) {
    if (*p == '*') {
        arguments.push_back("int");
        ++p;
        return;
    }
    while (IsDigit(*p))
        ++p;
}

std::string ReadLengthModifier(const char*& p) {
    static const char* const kModifiers[] = {"hh", "ll", "I64", "I32", "h", "l", "L",
                                             "I",  "j",  "z",   "t",   "q"};
    for (const char* modifier : kModifiers) {
        const size_t n = std::strlen(modifier);
        if (std::strncmp(p, modifier, n) == 0) {
            p += n;
            return modifier;
        }
    }
    return {};
}

// The kind of value a conversion takes; nothing for a conversion that is not allowed.
std::optional<std::string> ArgumentKind(char conversion, const std::string& length) {
    if (IsOneOf(conversion, kIntegerConversions))
        return "int" + length;
    if (IsOneOf(conversion, kFloatConversions))
        return "double" + length;
    if (conversion == 's' || conversion == 'S')
        return std::string(1, conversion) + length;
    if (conversion == 'p' || conversion == '!')  // '!': an AString by pointer
        return std::string(1, conversion);
    return std::nullopt;
}

// The arguments of the format in order; nothing when it holds a conversion not allowed.
std::optional<std::vector<std::string>> ArgumentsOf(const char* format) {
    std::vector<std::string> arguments;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (IsOneOf(*p, kFlags))
            ++p;
        SkipCount(p, arguments);
        if (*p == '.') {
            ++p;
            SkipCount(p, arguments);
        }
        const std::string length = ReadLengthModifier(p);
        const std::optional<std::string> kind = ArgumentKind(*p, length);
        if (!kind)
            return std::nullopt;
        arguments.push_back(*kind);
    }
    return arguments;
}

}  // namespace

bool HaveSamePrintfConversions(const char* english, const char* translated) {
    const auto wanted = ArgumentsOf(english);
    const auto given = ArgumentsOf(translated);
    return wanted && given && *wanted == *given;
}

const char* ChooseSafeFormat(const char* english, const char* translated) {
    return HaveSamePrintfConversions(english, translated) ? translated : english;
}
