#include "ExchangeSection.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace {

std::string Trimmed(const char* begin, const char* end) {
    while (begin < end && (*begin == ' ' || *begin == '\t')) {
        ++begin;
    }
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) {
        --end;
    }
    return std::string(begin, end);
}

bool SameKey(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Decimal digits after an optional sign, wrapping to 32 bits as the profile read does.
int LeadingNumber(const std::string& value) {
    size_t at = 0;
    bool negative = false;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
        negative = value[at] == '-';
        ++at;
    }
    unsigned int number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        number = number * 10u + static_cast<unsigned int>(value[at] - '0');
    }
    if (negative) {
        number = 0u - number;
    }
    return number <= static_cast<unsigned int>(INT_MAX) ? static_cast<int>(number)
                                                        : -static_cast<int>(~number) - 1;
}

}  // namespace

ExchangeSection ExchangeSection::Parse(const char* data, size_t size) {
    ExchangeSection section;
    const char* end = data != nullptr ? data + size : data;
    for (const char* line = data; line != nullptr && line < end && *line != '\0';) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\0', end - line));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        const char* equals = static_cast<const char*>(std::memchr(line, '=', lineEnd - line));
        if (equals != nullptr) {
            section.m_values.emplace_back(Trimmed(line, equals), Trimmed(equals + 1, lineEnd));
        }
        line = lineEnd + 1;
    }
    return section;
}

int ExchangeSection::Int(const char* key, int fallback) const {
    for (const auto& [name, value] : m_values) {
        if (SameKey(name, key)) {
            return value.empty() ? fallback : LeadingNumber(value);
        }
    }
    return fallback;
}
