// Line-pair files are read in binary mode: a carriage return before the line feed is
// removed with the trailing blanks, the same on every platform.
#include "LinePairFile.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "FileBytes.h"

namespace {

// Reads the line at `at` (false at the end of the text), keeping at most kLinePairMaxLine
// bytes of it, without its trailing blanks and line end; `at` moves past its line feed.
bool ReadTrimmedLine(const uint8_t* text, size_t size, size_t& at, std::string& line) {
    line.clear();
    if (at >= size) {
        return false;
    }
    for (; at < size && text[at] != '\n'; ++at) {
        if (static_cast<int>(line.size()) < kLinePairMaxLine) {
            line += static_cast<char>(text[at]);
        }
    }
    ++at;  // the line feed, or past the end
    const size_t end = line.find_last_not_of(" \t\r\n");
    line.erase(end == std::string::npos ? 0 : end + 1);
    return true;
}

// Bytes from the current position to the end of the file, or -1 when it cannot be told.
long RemainingBytes(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < here ? -1 : end - here;
}

}  // namespace

bool LoadStringMapFile(const char* path, AMapStringToString& map) {
    map.RemoveAll();
    std::vector<uint8_t> text;
    if (!ReadFileBytes(path, std::numeric_limits<size_t>::max(), text)) {
        return false;
    }
    LoadStringMapText(text.data(), text.size(), map);
    return true;
}

void LoadStringMapText(const uint8_t* text, size_t size, AMapStringToString& map) {
    map.RemoveAll();
    std::string key;
    std::string value;
    size_t at = 0;
    while (ReadTrimmedLine(text, size, at, key) && ReadTrimmedLine(text, size, at, value)) {
        map[key.c_str()] = value.c_str();
    }
}

int WriteLenString(const AString& text, std::FILE* file) {
    const int length = text.GetByteLength();
    uint8_t prefix[4];
    WriteLE32(prefix, static_cast<uint32_t>(length));
    std::fwrite(prefix, 1, sizeof prefix, file);
    std::fwrite(text.GetString(), 1, static_cast<size_t>(length), file);
    return length;
}

int ReadLenString(AString& out, std::FILE* file) {
    constexpr int kDamaged = -1;
    out.Empty();
    uint8_t prefix[4];
    if (std::fread(prefix, 1, sizeof prefix, file) != sizeof prefix) {
        return kDamaged;
    }
    const auto length = static_cast<int32_t>(ReadLE32(prefix));
    if (length == 0) {
        return 0;
    }
    // A stated length beyond the file's end is a damaged cache, not an allocation to make.
    if (length < 0 || length > RemainingBytes(file)) {
        return kDamaged;
    }
    char* buffer = out.GetBuffer(length);
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(length), file);
    if (got != static_cast<size_t>(length)) {
        out.ReleaseBuffer(0);
        out.Empty();
        return kDamaged;
    }
    out.ReleaseBuffer(length);
    return length;
}
