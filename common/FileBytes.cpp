// Whole-file reads and writes with stdio, which take the narrow (GBK) paths of the server
// on Windows as they are.
#include "FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    if (raw == nullptr) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    constexpr size_t kChunk = 64 * 1024;
    while (bytes.size() < maxBytes) {
        const size_t old = bytes.size();
        const size_t want = std::min(kChunk, maxBytes - old);
        bytes.resize(old + want);
        const size_t got = std::fread(bytes.data() + old, 1, want, file.get());
        bytes.resize(old + got);
        if (got < want) {
            return !std::ferror(file.get());
        }
    }
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        return false;
    }
    std::remove(path.c_str());  // rename does not replace an existing file on Windows
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
