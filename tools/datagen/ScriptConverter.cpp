// Longest-match script conversion over OpenCC dictionaries.
#include "ScriptConverter.h"

#include <algorithm>

namespace zlt::datagen {

// emplace keeps a key already present, and entries without values are skipped. m_longestKey bounds
// the window Convert tries at each position.
void ScriptConverter::AddDictionary(const std::vector<OpenccEntry>& entries) {
    for (const OpenccEntry& entry : entries) {
        if (entry.values.empty())
            continue;
        m_replacements.emplace(entry.key, entry.values.front());
        m_longestKey = std::max(m_longestKey, entry.key.size());
    }
}

// With keys "a" and "ab" and text "abc", position 0 tries "ab" first and replaces it, then "c"
// matches nothing and is copied. With no dictionaries, m_longestKey is 0 and every character is
// copied.
std::u32string ScriptConverter::Convert(std::u32string_view text) const {
    std::u32string out;
    std::u32string key;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = std::min(m_longestKey, text.size() - pos);
        for (; length > 0; --length) {
            key.assign(text.substr(pos, length));
            auto it = m_replacements.find(key);
            if (it != m_replacements.end()) {
                out += it->second;
                break;
            }
        }
        // A length of 0 means no key matched at this position, so one character is kept and the
        // scan moves by one.
        if (length == 0) {
            out.push_back(text[pos]);
            length = 1;
        }
        pos += length;
    }
    return out;
}

}  // namespace zlt::datagen
