// stdio for the files that are read, which takes the server's narrow (GBK) paths on Windows
// as they are; the mapping takes them the same way.
#include "DataFileBuffer.h"
#include "PathFiles.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Deleter for the unique_ptr in ReadCopy, so the file is closed on every return, the early
// failures included.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's size, or -1 when it cannot be told.
long FileSize(std::FILE* file) {
    // Seeks to the end to learn the size, then back to the start so the following fread begins at
    // byte 0; a failed seek back also gives -1, so the read is refused rather than made from the
    // wrong place.
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

// One counter shared by every buffer. Pre-incrementing it makes the first generation 1, never the
// 0 of a buffer that was never filled, and no two contents share a value.
std::atomic<uint64_t> g_lastGeneration{0};

}  // namespace

// The source is left with null data and zero size and capacity, so it reads as empty; the
// generation and edit counts go with the bytes.
DataFileBuffer::DataFileBuffer(DataFileBuffer&& other) noexcept
    : m_heap(std::move(other.m_heap)),
      m_mapping(std::move(other.m_mapping)),
      m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_generation(other.m_generation),
      m_edits(other.m_edits),
      m_editsWhenMapped(other.m_editsWhenMapped) {}

DataFileBuffer& DataFileBuffer::operator=(DataFileBuffer&& other) noexcept {
    if (this != &other) {
        m_heap = std::move(other.m_heap);
        m_mapping = std::move(other.m_mapping);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_generation = other.m_generation;
        m_edits = other.m_edits;
        m_editsWhenMapped = other.m_editsWhenMapped;
    }
    return *this;
}

void DataFileBuffer::NextGeneration() {
    m_generation = ++g_lastGeneration;
}

bool DataFileBuffer::Read(const std::string& path, DataFileReplacing replacing) {
    // Emptied first, so every false return below leaves the buffer empty, as the header promises.
    Free();
    // A mapping is tried only for a file nothing replaces, or where the platform lets a mapped
    // file be replaced; otherwise the file goes straight to a heap copy.
    if (replacing == DataFileReplacing::Never || kMappedFileReplaceable) {
        FileMapping mapping;
        switch (mapping.Map(path, kMaxDataFileBytes, kDataFileSlackBytes)) {
            // Refused ends the read with false and no heap copy is tried; NotMapped falls through
            // to ReadCopy.
            case MapOutcome::Refused:
                return false;
            case MapOutcome::NotMapped:
                break;
            case MapOutcome::Mapped:
                m_mapping = std::move(mapping);
                m_data = m_mapping.Bytes();
                m_size = m_mapping.Size();
                // Capacity equals size, so GrowInPlace can only keep a mapping the same length;
                // growing it first needs Reserve, which moves the bytes to the heap.
                m_capacity = m_size;
                // Records the edit count at mapping time, so the ReleaseUnedited calls can tell
                // whether EditData was asked for since.
                m_editsWhenMapped = m_edits;
                NextGeneration();
                return true;
        }
    }
    return ReadCopy(path);
}

bool DataFileBuffer::ReadCopy(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, "rb"));
    if (file == nullptr) {
        return false;
    }
    const long size = FileSize(file.get());
    // -1 means the size could not be told; anything over 1 GiB is taken as damaged.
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
    TakeHeap(std::move(bytes), n, n);
    return true;
}

// The heap takes the bytes before the mapping is dropped. Resize and Reserve copy from m_data
// before calling this, so the old storage is still alive while they copy.
void DataFileBuffer::TakeHeap(std::unique_ptr<uint8_t[]> bytes, size_t size, size_t capacity) {
    m_heap = std::move(bytes);
    m_mapping.Unmap();
    m_data = m_heap.get();
    m_size = size;
    m_capacity = capacity;
    NextGeneration();
}

void DataFileBuffer::Free() {
    m_heap.reset();
    m_mapping.Unmap();
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    NextGeneration();
}

void DataFileBuffer::Assign(const uint8_t* bytes, size_t size) {
    // The trailing () zeroes the whole block, slack included. Even size 0 gets the slack, so
    // Data() is non-null and IsEmpty() is false.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size + kDataFileSlackBytes]());
    if (size != 0) {
        std::memcpy(copy.get(), bytes, size);
    }
    TakeHeap(std::move(copy), size, size);
}

void DataFileBuffer::Resize(size_t size) {
    std::unique_ptr<uint8_t[]> resized(new uint8_t[size + kDataFileSlackBytes]());
    // For example, m_size 100 and Resize(60) keeps 60 bytes; Resize(150) keeps 100 and leaves
    // bytes 100..149 zero.
    const size_t kept = size < m_size ? size : m_size;
    if (kept != 0) {
        std::memcpy(resized.get(), m_data, kept);
    }
    TakeHeap(std::move(resized), size, size);
}

// Only the data and the slack after it are written: the spare room stays untouched, so it
// takes memory only as the data grows into it.
void DataFileBuffer::Reserve(size_t capacity) {
    // Returns early only for heap bytes with room enough. A mapping has no m_heap, so it is always
    // moved to the heap, which is what gives it spare room.
    if (m_heap != nullptr && capacity <= m_capacity) {
        return;
    }
    // Never below the data: with m_size 100, Reserve(40) on a mapping still makes 100 bytes of
    // room.
    capacity = capacity < m_size ? m_size : capacity;
    std::unique_ptr<uint8_t[]> room(new uint8_t[capacity + kDataFileSlackBytes]);
    if (m_size != 0) {
        std::memcpy(room.get(), m_data, m_size);
    }
    std::memset(room.get() + m_size, 0, kDataFileSlackBytes);
    TakeHeap(std::move(room), m_size, capacity);
}

uint8_t* DataFileBuffer::GrowInPlace(size_t size) {
    // Refuses an empty buffer, growth past the capacity, and shrinking. With capacity 200 and size
    // 100, GrowInPlace(150) zeroes bytes 150..181; bytes 100..149 keep whatever was there.
    if (m_data == nullptr || size > m_capacity || size < m_size) {
        return nullptr;
    }
    m_size = size;
    std::memset(m_data + m_size, 0, kDataFileSlackBytes);
    // Counted as an edit because the caller writes the new bytes, and given a new generation
    // because it shifts them.
    ++m_edits;
    NextGeneration();
    return m_data;
}

void DataFileBuffer::ReleaseUneditedMapping() {
    // Pages are given back only when no edit was asked for since mapping. The bytes stay the same
    // only while they can be read again from the file.
    if (m_mapping.IsMapped() && m_edits == m_editsWhenMapped) {
        m_mapping.ReleasePages();
    }
}

void DataFileBuffer::ReleaseUneditedPages(size_t begin, size_t end) const {
    if (m_mapping.IsMapped() && m_edits == m_editsWhenMapped) {
        m_mapping.ReleasePages(begin, end);
    }
}

// m_base is the file offset of base, and the first release waits for one full step. With base at
// offset 4096 and a 262144-byte step, ReadUpTo(300000) gives back [4096, 304096) and next fires at
// 562144.
PagesBehindPass::PagesBehindPass(const DataFileBuffer& file, const uint8_t* base, size_t stepBytes)
    : m_file(&file),
      m_stepBytes(stepBytes),
      m_base(static_cast<size_t>(base - file.Data())),
      m_released(m_base),
      m_nextRelease(stepBytes) {}

void PagesBehindPass::ReleaseUpTo(size_t offset) {
    // The offset counts from base; m_released counts from the file's start, so each call continues
    // exactly where the last release ended.
    const size_t end = m_base + offset;
    m_file->ReleaseUneditedPages(m_released, end);
    m_released = end;
    m_nextRelease = offset + m_stepBytes;
}
