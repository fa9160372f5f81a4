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

// Moves the finished temporary file over the target. POSIX rename replaces the target in one
// step; the Windows C library refuses an existing target, so there the old file is moved aside
// first and put back if the new one cannot take its place: the target is never lost.
bool ReplaceFileWithTemporary(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    const std::string aside = path + ".old";
    std::remove(aside.c_str());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::rename(aside.c_str(), path.c_str());
        return false;
    }
    std::remove(aside.c_str());
    return true;
}

bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written || !ReplaceFileWithTemporary(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}
