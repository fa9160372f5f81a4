// An engine data file held whole in memory with 32 zero bytes readable after its data, so
// that searches in place may run a little past the last record into zeros. A file is mapped
// copy-on-write where the system allows it (its pages come from the file cache, and edits in
// place stay private), else read into one heap buffer; copies, resizes and assignments always
// live on the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FileMapping.h"

constexpr size_t kDataFileSlackBytes = 32;
// Larger files are taken as damaged: no engine data file comes near this.
constexpr size_t kMaxDataFileBytes = size_t{1} << 30;

// Whether the system may put a new file in place of this one while its bytes are held: the
// user's copies of the dictionaries and the lists the dialogs edit. Windows cannot replace a
// mapped file, so there such a file is read; files nothing rewrites are mapped everywhere.
enum class DataFileReplacing { Possible, Never };

class DataFileBuffer {
  public:
    DataFileBuffer() = default;
    DataFileBuffer(DataFileBuffer&& other) noexcept;
    DataFileBuffer& operator=(DataFileBuffer&& other) noexcept;
    DataFileBuffer(const DataFileBuffer&) = delete;
    DataFileBuffer& operator=(const DataFileBuffer&) = delete;
    ~DataFileBuffer() = default;

    // Replaces the contents by the whole file; false (buffer empty) when it cannot be opened,
    // read or is too large.
    bool Read(const std::string& path, DataFileReplacing replacing = DataFileReplacing::Possible);
    void Free();
    // Replaces the contents by a copy of the bytes.
    void Assign(const uint8_t* bytes, size_t size);
    // Changes the data size, keeping the common part; the bytes past it are zeroed.
    void Resize(size_t size);
    // Room for the data to grow in place to `capacity` bytes: the bytes are then held on the
    // heap with spare room after the slack. Moving them there is a replacement (the generation
    // changes); with room enough already nothing happens. May throw std::bad_alloc, leaving
    // the buffer as it was.
    void Reserve(size_t capacity);
    // How far the data may grow in place.
    size_t Capacity() const { return m_capacity; }
    // Makes the data `size` bytes long in place (at most Capacity(), never shorter) and zeroes
    // the slack after it; the bytes past the old end are the caller's to fill. The caller
    // shifts bytes in them, so the generation changes.
    uint8_t* GrowInPlace(size_t size);

    bool IsEmpty() const { return m_data == nullptr; }
    const uint8_t* Data() const { return m_data; }
    // The bytes for an edit in place: counted, so that what was found in them can tell it
    // is out of date.
    uint8_t* EditData() {
        ++m_edits;
        return m_data;
    }
    size_t Size() const { return m_size; }
    // Changes whenever the contents are replaced, resized or freed, and is never the same for
    // two different contents, so a table built over the bytes can tell when it is stale.
    // Edits in place through EditData() keep it: they rewrite bytes, they never shift them.
    uint64_t Generation() const { return m_generation; }
    // How many edits in place were asked for since the buffer was made.
    uint64_t EditCount() const { return m_edits; }
    // True while the bytes are a mapping of the file.
    bool IsMapped() const { return m_mapping.IsMapped(); }
    // Gives the memory of a mapped file that was never edited back to the system: a load
    // check that read every byte leaves them all resident, while the searches read only a
    // part. The bytes stay the same (they are read again from the file cache when touched).
    void ReleaseUneditedMapping();
    // The same for the whole pages inside the bytes [begin, end); the bytes stay the same.
    void ReleaseUneditedPages(size_t begin, size_t end) const;

  private:
    bool ReadCopy(const std::string& path);
    void TakeHeap(std::unique_ptr<uint8_t[]> bytes, size_t size, size_t capacity);
    void NextGeneration();

    std::unique_ptr<uint8_t[]> m_heap;
    FileMapping m_mapping;
    uint8_t* m_data = nullptr;  // the mapping's or the heap's bytes
    size_t m_size = 0;
    size_t m_capacity = 0;  // of the data alone, without the slack
    uint64_t m_generation = 0;
    uint64_t m_edits = 0;
    uint64_t m_editsWhenMapped = 0;
};

// Gives back, as a pass reads a file from its start towards its end, the pages it has read, a
// step at a time (DataFileBuffer::ReleaseUneditedPages): a load's check reads every byte of an
// index once, while the searches later read only a part, so the check need not hold the whole
// file at once. Offsets count from `base`, a byte of the file. Made without a file, it gives
// nothing back. A page given back too early is only read again.
class PagesBehindPass {
  public:
    // Given back at once by default: enough that the calls cost next to nothing beside the
    // pass.
    static constexpr size_t kDefaultStepBytes = size_t{256} * 1024;

    PagesBehindPass() = default;
    PagesBehindPass(const DataFileBuffer& file,
                    const uint8_t* base,
                    size_t stepBytes = kDefaultStepBytes);
    PagesBehindPass(const PagesBehindPass&) = delete;
    PagesBehindPass& operator=(const PagesBehindPass&) = delete;

    // The pass has read the bytes before `offset` and will not read them again soon.
    void ReadUpTo(size_t offset) {
        if (offset >= m_nextRelease) {
            ReleaseUpTo(offset);
        }
    }
    // The offset from which ReadUpTo next gives pages back: a tight loop compares with a copy
    // of it, held in a register, and calls ReadUpTo only then.
    size_t NextReleaseOffset() const { return m_nextRelease; }

  private:
    void ReleaseUpTo(size_t offset);

    const DataFileBuffer* m_file = nullptr;
    size_t m_stepBytes = 0;
    size_t m_base = 0;      // the file offset of `base`
    size_t m_released = 0;  // file offset up to which pages were given back
    size_t m_nextRelease = SIZE_MAX;
};
