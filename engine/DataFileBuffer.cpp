// stdio, which takes the server's narrow (GBK) paths on Windows as they are.
#include "DataFileBuffer.h"

#include <cstdio>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's size, or -1 when it cannot be told.
long FileSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

}  // namespace

bool DataFileBuffer::Read(const std::string& path) {
    Free();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        return false;
    }
    const long size = FileSize(file.get());
    if (size < 0 || static_cast<size_t>(size) > kMaxDataFileBytes) {
        return false;
    }
    const size_t n = static_cast<size_t>(size);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[n + kDataFileSlackBytes]());
    if (std::fread(bytes.get(), 1, n, file.get()) != n) {
        return false;
    }
    m_bytes = std::move(bytes);
    m_size = n;
    return true;
}

void DataFileBuffer::Free() {
    m_bytes.reset();
    m_size = 0;
}
