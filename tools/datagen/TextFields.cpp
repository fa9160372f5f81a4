// Line and field splitting shared by the readers of the text sources.
#include "TextFields.h"

namespace zlt::datagen {

void ForEachLine(std::string_view text,
                 const std::function<void(std::string_view line, std::size_t number)>& visit) {
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no LF left, the rest is the last line and the loop ends once it is visited.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only one CR, and only at the line's end, is dropped, so a CR elsewhere stays in the
        // line.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line, ++number);
    }
}

// Always returns at least one field: empty text gives one empty field, and "a," gives "a" and "".
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t end = text.find(separator);
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        text.remove_prefix(end + 1);
    }
}

// Only spaces and tabs count as blanks, so other whitespace stays inside a word.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t begin = text.find_first_not_of(" \t", pos);
        if (begin == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(" \t", begin);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(begin, end - begin));
        pos = end;
    }
    return words;
}

// No sign or blanks are allowed, and `value` is left untouched on failure.
bool ParseUnsigned(std::string_view text, std::uint64_t* value) {
    // The check at 132 turns away any result that cannot take one more digit. The check at 135
    // settles the edge: "18446744073709551615" fits, while "...616" gives 18446744073709551610 >
    // UINT64_MAX - 6 and fails.
    constexpr std::uint64_t kMaxBeforeDigit = UINT64_MAX / 10;
    if (text.empty())
        return false;
    std::uint64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || result > kMaxBeforeDigit)
            return false;
        std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (result * 10 > UINT64_MAX - digit)
            return false;
        result = result * 10 + digit;
    }
    *value = result;
    return true;
}

}  // namespace zlt::datagen
