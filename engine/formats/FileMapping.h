// A data file mapped whole into memory copy-on-write: its bytes are read in place from the
// system's file cache instead of being copied into fresh heap pages, and writes to them stay
// private to this process, never reaching the file. Each system has its own implementation
// (FileMapping_posix.cpp, FileMapping_win.cpp).
//
// The system's writers never change a data file in place: a save writes a temporary file and
// renames it over the old one (common/AtomicSave), so a mapping keeps the file it was made
// from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class MapOutcome {
    Mapped,
    // The file is there but was not mapped (it is empty, or the system would not map it or
    // leave room for the slack): the caller reads it instead.
    NotMapped,
    // The file cannot be opened or is larger than allowed.
    Refused,
};

class FileMapping {
  public:
    FileMapping() = default;
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping() { Unmap(); }

    // Maps the whole file, writable copy-on-write, with at least `slackBytes` zero bytes
    // readable and writable after its last byte.
    MapOutcome Map(const std::string& path, size_t maxSize, size_t slackBytes);
    void Unmap();

    bool IsMapped() const { return m_bytes != nullptr; }
    uint8_t* Bytes() const { return m_bytes; }
    size_t Size() const { return m_size; }
    // Hands the file's pages back to the system, which reads them again from the file cache
    // when they are next touched. Only for a mapping never written to: written pages would
    // fall back to the file's bytes. Does nothing where the system cannot do it.
    void ReleasePages() const { ReleasePages(0, m_size); }
    // The same for the whole pages inside the bytes [begin, end) (those beside them stay).
    void ReleasePages(size_t begin, size_t end) const;

  private:
    uint8_t* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_mappedBytes = 0;  // the whole mapped range, slack page included
};

// Whether a file can still be renamed over while it is mapped (not on Windows, which refuses
// to replace a mapped file).
extern const bool kMappedFileReplaceable;
