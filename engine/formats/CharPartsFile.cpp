// Line pairs "key\nvalue\n", scrambled as a whole from the file's first byte.
#include "CharPartsFile.h"

#include "DataScramble.h"
#include "LinePairFile.h"

namespace {

// A text reads back only if it fits the reader's line length, holds no CR or LF and ends in no
// blank or tab.
bool ReadsBackAsWritten(const std::string& text) {
    return text.size() <= static_cast<size_t>(kLinePairMaxLine) &&
           text.find_first_of("\r\n") == std::string::npos &&
           (text.empty() || (text.back() != ' ' && text.back() != '\t'));
}

}  // namespace

bool WriteCharPartsFile(const std::vector<CharPartsPair>& pairs, std::vector<uint8_t>& out) {
    out.clear();
    for (const auto& [key, value] : pairs) {
        if (key.empty() || !ReadsBackAsWritten(key) || !ReadsBackAsWritten(value)) {
            // Cleared on refusal, so no partial text is left in out.
            out.clear();
            return false;
        }
        out.insert(out.end(), key.begin(), key.end());
        out.push_back('\n');
        out.insert(out.end(), value.begin(), value.end());
        out.push_back('\n');
    }
    // Only after every pair passed is the whole text run through DescrambleBuffer in place, from
    // its first byte.
    DescrambleBuffer(out.data(), out.data(), out.size());
    return true;
}
