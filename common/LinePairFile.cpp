// Line-pair files are read in binary mode: a carriage return before the line feed is
// removed with the trailing blanks, the same on every platform.
#include "LinePairFile.h"

#include <cstdint>
#include <memory>
#include <string>

#include "ByteOrder.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line (false at the end of the file), keeping at most kLinePairMaxLine bytes
// of it, without its trailing blanks and line end.
bool ReadTrimmedLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) {
        return false;
    }
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
        if (static_cast<int>(line.size()) < kLinePairMaxLine) {
            line += static_cast<char>(c);
        }
    }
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
    FileHandle file(std::fopen(path, "rb"));
    if (!file) {
        return false;
    }
    std::string key;
    std::string value;
    while (ReadTrimmedLine(file.get(), key) && ReadTrimmedLine(file.get(), value)) {
        map[key.c_str()] = value.c_str();
    }
    return true;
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
