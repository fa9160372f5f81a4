// "ZiDef.dic", once descrambled: per line 2 bytes character, 1 separator byte, the definition,
// '\n'. The separator we write is a blank.
#include "ZiDefinitionFile.h"

#include <algorithm>

#include "DataScramble.h"

namespace {

// The definition starts after the two character bytes and the one separator byte, so a line needs
// at least three bytes to be kept.
constexpr size_t kDefinitionOffset = 3;
constexpr uint8_t kFirstLeadByte = 0x81;
constexpr char kWrittenSeparator = ' ';

}  // namespace

std::vector<ZiDefinitionLine> ReadZiDefinitionFile(const uint8_t* bytes, size_t size) {
    // Descrambling runs in place on a copy, so the caller's bytes stay untouched.
    std::vector<uint8_t> text(bytes, bytes + size);
    DescrambleBuffer(text.data(), text.data(), text.size());
    std::vector<ZiDefinitionLine> lines;
    auto lineStart = text.begin();
    while (lineStart != text.end()) {
        const auto lineEnd = std::find(lineStart, text.end(), uint8_t{'\n'});
        const size_t length = static_cast<size_t>(lineEnd - lineStart);
        // The length test also guarantees that lineStart[1] exists before the key is built from
        // the first two bytes.
        if (length >= kDefinitionOffset && lineStart[0] >= kFirstLeadByte) {
            lines.push_back({MakeGbkPairKey(lineStart[0], lineStart[1]),
                             std::string(lineStart + kDefinitionOffset, lineEnd)});
        }
        // A last line without a line feed ends at the buffer's end, and a final line feed ends the
        // loop without adding an empty line.
        lineStart = lineEnd == text.end() ? lineEnd : lineEnd + 1;
    }
    return lines;
}

bool WriteZiDefinitionFile(const std::vector<ZiDefinitionLine>& lines, std::vector<uint8_t>& out) {
    out.clear();
    for (const ZiDefinitionLine& line : lines) {
        if (line.definition.find('\n') != std::string::npos) {
            // Emptied again so that a failed write never leaves a partial file in out.
            out.clear();
            return false;
        }
        out.push_back(LeadByte(line.character));
        out.push_back(TrailByte(line.character));
        out.push_back(kWrittenSeparator);
        out.insert(out.end(), line.definition.begin(), line.definition.end());
        out.push_back('\n');
    }
    // Scrambling happens once, after every line has been appended, with the same call the reader
    // uses.
    DescrambleBuffer(out.data(), out.data(), out.size());
    return true;
}
