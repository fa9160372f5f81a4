/*
 * Splits a section buffer into key/value pairs in file order and answers lookups by name, ignoring
 * ASCII case. Parse runs once per read, and Int and Has then scan the pairs linearly.
 */
#include "ExchangeSection.h"

#include <cstring>
#include <string_view>

#include "ProfileText.h"

namespace {

std::string Trimmed(const char* begin, const char* end) {
    return std::string(TrimProfileBlanks(std::string_view(begin, end - begin)));
}

}  // namespace

ExchangeSection ExchangeSection::Parse(const char* data, size_t size) {
    ExchangeSection section;
    // A null data gives a null end, so the loop never runs and the section stays empty.
    const char* end = data != nullptr ? data + size : data;
    for (const char* line = data; line != nullptr && line < end && *line != '\0';) {
        // A last line with no NUL before size ends at the size.
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\0', end - line));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        const char* equals = static_cast<const char*>(std::memchr(line, '=', lineEnd - line));
        // Lines without '=' are dropped. Repeated keys are all kept, but lookups stop at the
        // first.
        if (equals != nullptr) {
            section.m_values.emplace_back(Trimmed(line, equals), Trimmed(equals + 1, lineEnd));
        }
        line = lineEnd + 1;
    }
    return section;
}

int ExchangeSection::Int(const char* key, int fallback) const {
    for (const auto& [name, value] : m_values) {
        if (SameProfileName(name, key)) {
            // An empty value is treated like a missing key.
            return value.empty() ? fallback : ParseProfileNumber(value);
        }
    }
    return fallback;
}

bool ExchangeSection::Has(const char* key) const {
    for (const auto& entry : m_values) {
        if (SameProfileName(entry.first, key)) {
            return true;
        }
    }
    return false;
}
