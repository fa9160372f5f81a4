// Converts traditional text to simplified the way OpenCC's t2s configuration does: at each
// position the longest key of the phrase and character dictionaries wins and is replaced by
// its first value; text that no key matches is kept.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OpenccDictReader.h"

namespace zlt::datagen {

class ScriptConverter {
public:
    // Later dictionaries do not override a key an earlier one already gave.
    void AddDictionary(const std::vector<OpenccEntry>& entries);
    std::u32string Convert(std::u32string_view text) const;

private:
    std::unordered_map<std::u32string, std::u32string> m_replacements;
    std::size_t m_longestKey = 0;
};

}  // namespace zlt::datagen
