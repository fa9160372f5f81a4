// stdio, which takes the server's narrow (GBK) paths on Windows as they are.
#include "DataFileBuffer.h"

#include <atomic>
#include <cstdio>
#include <cstring>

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

std::atomic<uint64_t> g_lastGeneration{0};

}  // namespace

void DataFileBuffer::NextGeneration() {
    m_generation = ++g_lastGeneration;
}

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
    // Only the slack is cleared: the read fills the rest, and clearing a large file's
    // pages first would cost as much again.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[n + kDataFileSlackBytes]);
    if (std::fread(bytes.get(), 1, n, file.get()) != n) {
        return false;
    }
    std::memset(bytes.get() + n, 0, kDataFileSlackBytes);
    m_bytes = std::move(bytes);
    m_size = n;
    NextGeneration();
    return true;
}

void DataFileBuffer::Free() {
    m_bytes.reset();
    m_size = 0;
    NextGeneration();
}

void DataFileBuffer::Assign(const uint8_t* bytes, size_t size) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size + kDataFileSlackBytes]());
    if (size != 0) {
        std::memcpy(copy.get(), bytes, size);
    }
    m_bytes = std::move(copy);
    m_size = size;
    NextGeneration();
}

void DataFileBuffer::Resize(size_t size) {
    std::unique_ptr<uint8_t[]> resized(new uint8_t[size + kDataFileSlackBytes]());
    const size_t kept = size < m_size ? size : m_size;
    if (kept != 0) {
        std::memcpy(resized.get(), m_bytes.get(), kept);
    }
    m_bytes = std::move(resized);
    m_size = size;
    NextGeneration();
}
