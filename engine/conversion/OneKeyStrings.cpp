// "py_1key.dic" is text read line by line as fgets reads it with a 64-byte buffer, so a line
// longer than 63 bytes counts as several. A line whose first byte is a letter from 'b' to
// 'z' selects that letter; each of the next two lines, without trailing tabs, CRs and LFs,
// replaces the letter's string when it holds more than one byte (so the second wins). Lines
// starting with ';' or any other byte are skipped.
#include "OneKeyStrings.h"

#include <cstdint>
#include <vector>

#include "FileBytes.h"

namespace {

constexpr int kLineBufferSize = 64;
constexpr size_t kOneKeyFileMaxBytes = 1 << 20;
constexpr int kTextLinesPerLetter = 2;

class FgetsLines {
  public:
    explicit FgetsLines(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    bool Next(AString& line) {
        if (m_pos >= m_bytes.size()) {
            return false;
        }
        const size_t start = m_pos;
        while (m_pos < m_bytes.size() && m_pos - start < kLineBufferSize - 1) {
            if (m_bytes[m_pos++] == '\n') {
                break;
            }
        }
        line = AString(static_cast<int>(m_pos - start), m_bytes.data() + start);
        return true;
    }

  private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_pos = 0;
};

bool IsOneKeyLetter(char c) {
    return c >= kOneKeyFirstLetter && c <= kOneKeyLastLetter;
}

}  // namespace

bool LoadOneKeyStrings(const std::string& path, OneKeyStrings& strings) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kOneKeyFileMaxBytes, bytes)) {
        return false;
    }
    FgetsLines lines(bytes);
    AString line;
    while (lines.Next(line)) {
        const char first = line.GetByteLength() > 0 ? line[0] : '\0';
        if (!IsOneKeyLetter(first)) {
            continue;
        }
        AString& entry = strings[first - kOneKeyFirstLetter];
        for (int i = 0; i < kTextLinesPerLetter && lines.Next(line); ++i) {
            line.TrimRight("\t\r\n");
            if (line.GetByteLength() > 1) {
                entry = line;
            }
        }
    }
    return true;
}

const AString* OneKeyStringOf(const OneKeyStrings& strings, char letter) {
    return IsOneKeyLetter(letter) ? &strings[letter - kOneKeyFirstLetter] : nullptr;
}
