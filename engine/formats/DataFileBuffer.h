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
    // The bytes for an edit in place: counted, so that what was found in them can tell it
    // is out of date.
    uint8_t* EditData() {
        ++m_edits;
        return m_bytes.get();
    }
    size_t Size() const { return m_size; }
    // Changes whenever the contents are replaced, resized or freed, and is never the same for
    // two different contents, so a table built over the bytes can tell when it is stale.
    // Edits in place through EditData() keep it: they rewrite bytes, they never shift them.
    uint64_t Generation() const { return m_generation; }
    // How many edits in place were asked for since the buffer was made.
    uint64_t EditCount() const { return m_edits; }

  private:
    void NextGeneration();

    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
    uint64_t m_generation = 0;
    uint64_t m_edits = 0;
};
