// One engine data file held whole in memory. The buffer keeps spare zeroed bytes after the
// data, so every scan that stops at a NUL stops at the end of the data, and the data is
// searched and changed in place and written back whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Bytes allocated beyond the data; all of them are kept zero.
constexpr size_t kDataFileSpare = 32;
// Largest data file the engine reads; anything bigger is damaged or not ours.
constexpr size_t kDataFileMaxSize = size_t{64} << 20;

class DataFileBuffer {
public:
    bool IsLoaded() const { return m_bytes != nullptr; }
    const uint8_t* Data() const { return m_bytes.get(); }
    uint8_t* Data() { return m_bytes.get(); }
    size_t Size() const { return m_size; }

    // Replaces the contents by a copy of the bytes.
    void Assign(const uint8_t* bytes, size_t size);
    // Changes the data size, keeping the common part; the bytes past it are zeroed.
    void Resize(size_t size);
    void Free();

private:
    friend bool LoadDataFile(const std::string&, size_t, DataFileBuffer&, std::string&);

    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
};

// Reads the whole file into `buffer`. A file that cannot be opened or read, or that is
// shorter than minSize, leaves `buffer` as it was and returns false with the reason.
bool LoadDataFile(const std::string& path, size_t minSize, DataFileBuffer& buffer,
                  std::string& error);

// Writes `size` bytes to a temporary file beside `path` and renames it over the file, so
// the file is never left half written.
bool SaveDataFile(const std::string& path, const uint8_t* data, size_t size, std::string& error);
