// An engine data file read whole into one heap buffer allocated 32 bytes larger than the
// file, the bytes after the data zeroed, so that searches in place may run a little past the
// last record into zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

constexpr size_t kDataFileSlackBytes = 32;
// Larger files are taken as damaged: no engine data file comes near this.
constexpr size_t kMaxDataFileBytes = size_t{1} << 30;

class DataFileBuffer {
  public:
    // Replaces the contents by the whole file; false (buffer empty) when it cannot be opened,
    // read or is too large.
    bool Read(const std::string& path);
    void Free();
    // Replaces the contents by a copy of the bytes.
    void Assign(const uint8_t* bytes, size_t size);
    // Changes the data size, keeping the common part; the bytes past it are zeroed.
    void Resize(size_t size);

    bool IsEmpty() const { return m_bytes == nullptr; }
    const uint8_t* Data() const { return m_bytes.get(); }
    uint8_t* Data() { return m_bytes.get(); }
    size_t Size() const { return m_size; }
    // Changes whenever the contents are replaced, resized or freed, and is never the same for
    // two different contents, so a table built over the bytes can tell when it is stale.
    // Edits in place through Data() keep it: they rewrite bytes, they never shift them.
    uint64_t Generation() const { return m_generation; }

  private:
    void NextGeneration();

    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
    uint64_t m_generation = 0;
};
