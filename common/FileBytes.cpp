// Whole-file reads and writes with stdio, which take the narrow (GBK) paths of the server
// on Windows as they are.
#include "FileBytes.h"

#include "AtomicSave.h"
#include "PathFiles.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr size_t kChunk = 64 * 1024;

// The first read's size: the file's size and one byte more (to meet its end) when that is
// below a chunk, else a chunk. Zeroing a whole chunk of fresh memory costs a small file more
// than reading it.
size_t FirstReadBytes(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return kChunk;
    }
    const long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0 || size < 0) {
        return kChunk;
    }
    return std::min(static_cast<size_t>(size) + 1, kChunk);
}

}  // namespace

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* raw = OpenFile(path, "rb");
    if (raw == nullptr) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    size_t chunk = FirstReadBytes(raw);
    while (bytes.size() < maxBytes) {
        const size_t old = bytes.size();
        const size_t want = std::min(chunk, maxBytes - old);
        chunk = kChunk;
        bytes.resize(old + want);
        const size_t got = std::fread(bytes.data() + old, 1, want, file.get());
        bytes.resize(old + got);
        if (got < want) {
            return !std::ferror(file.get());
        }
    }
    return true;
}

bool ReplaceFileWithTemporary(const std::string& temporary, const std::string& path) {
    return ReplaceWithTemporary(temporary, path);
}

bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
    return SaveFileAtomically(path, data, size);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}
