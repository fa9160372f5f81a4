// Whole-file loading into a padded buffer, and whole-file saving through a temporary file.
#include "DataFileBuffer.h"

#include <cstdio>
#include <cstring>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::unique_ptr<uint8_t[]> AllocatePadded(size_t size) {
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size + kDataFileSpare]);
    std::memset(bytes.get() + size, 0, kDataFileSpare);
    return bytes;
}

// The size of an open file, or -1 when it cannot be told.
long FileSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    return size;
}

}  // namespace

void DataFileBuffer::Assign(const uint8_t* bytes, size_t size) {
    std::unique_ptr<uint8_t[]> copy = AllocatePadded(size);
    if (size != 0) {
        std::memcpy(copy.get(), bytes, size);
    }
    m_bytes = std::move(copy);
    m_size = size;
}

void DataFileBuffer::Resize(size_t size) {
    std::unique_ptr<uint8_t[]> grown = AllocatePadded(size);
    const size_t kept = size < m_size ? size : m_size;
    if (kept != 0) {
        std::memcpy(grown.get(), m_bytes.get(), kept);
    }
    if (size > kept) {
        std::memset(grown.get() + kept, 0, size - kept);
    }
    m_bytes = std::move(grown);
    m_size = size;
}

void DataFileBuffer::Free() {
    m_bytes.reset();
    m_size = 0;
}

bool LoadDataFile(const std::string& path, size_t minSize, DataFileBuffer& buffer,
                  std::string& error) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    const long size = FileSize(file.get());
    if (size < 0 || static_cast<unsigned long>(size) > kDataFileMaxSize) {
        error = path + ": size unknown or too large";
        return false;
    }
    if (static_cast<size_t>(size) < minSize) {
        error = path + ": shorter than " + std::to_string(minSize) + " bytes";
        return false;
    }
    std::unique_ptr<uint8_t[]> bytes = AllocatePadded(static_cast<size_t>(size));
    if (std::fread(bytes.get(), 1, static_cast<size_t>(size), file.get()) !=
        static_cast<size_t>(size)) {
        error = path + ": short read";
        return false;
    }
    buffer.m_bytes = std::move(bytes);
    buffer.m_size = static_cast<size_t>(size);
    return true;
}

bool SaveDataFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) {
    const std::string temporary = path + ".tmp";
    FileHandle file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = temporary + ": cannot open for writing";
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file.get()) == size;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        error = temporary + ": short write";
        return false;
    }
    std::remove(path.c_str());  // rename does not replace an existing file on Windows
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot replace with " + temporary;
        return false;
    }
    return true;
}
