// Line and field splitting shared by the readers of the text sources.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zlt::datagen {

// Calls `visit` with each line (without its LF or CRLF) and its 1-based number.
void ForEachLine(std::string_view text,
                 const std::function<void(std::string_view line, std::size_t number)>& visit);

// Splits at every `separator`; empty fields are kept ("a\t\tb" gives three fields).
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Splits at runs of blanks; empty fields are dropped.
std::vector<std::string_view> SplitWords(std::string_view text);

// Parses a non-empty run of decimal digits that fits 64 bits.
bool ParseUnsigned(std::string_view text, std::uint64_t* value);

}  // namespace zlt::datagen
