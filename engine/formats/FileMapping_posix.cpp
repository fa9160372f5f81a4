// POSIX: a private file mapping. The bytes after the end of the file up to the end of its last
// page read as zeros; when they are fewer than the slack, one anonymous zero page more is
// mapped right after the file (the file is mapped into the start of a larger anonymous range,
// placed off the boundaries of the system's large cache blocks).
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileMapping.h"

const bool kMappedFileReplaceable = true;

namespace {

size_t PageBytes() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<size_t>(page) : size_t{4096};
}

size_t RoundUp(size_t bytes, size_t step) {
    return (bytes + step - 1) / step * step;
}

class FdCloser {
  public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

// The system keeps a file's cached bytes in blocks of up to this size, and maps such a block
// whole at the first touch of any of its pages when the block lies inside one page-table range
// of the mapping.
constexpr size_t kLargeCacheBlockBytes = size_t{2} << 20;

// Where a mapping of `total` bytes starts inside the `reserved` bytes from `start`: one page past
// a large block's boundary. The file's large cached blocks then straddle page-table ranges and
// a touch maps only the pages around it, so that a search reading a few keys of a large index
// does not make megabytes of it resident.
uintptr_t OffBoundaryStart(uintptr_t start, size_t page) {
    return RoundUp(start, kLargeCacheBlockBytes) + page;
}

// The file mapped at the start of `total` bytes, the rest anonymous zero pages; MAP_FAILED
// when the system refuses.
void* MapWithZeroTail(int fd, size_t fileBytes, size_t total) {
    constexpr int kProtection = PROT_READ | PROT_WRITE;
    const size_t page = PageBytes();
    const size_t reserved = total + kLargeCacheBlockBytes;
    void* area = mmap(nullptr, reserved, kProtection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        return MAP_FAILED;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(area);
    const uintptr_t base = OffBoundaryStart(start, page);
    if (base > start) {
        munmap(area, base - start);
    }
    if (start + reserved > base + total) {
        munmap(reinterpret_cast<void*>(base + total), start + reserved - (base + total));
    }
    void* mapped = reinterpret_cast<void*>(base);
    if (mmap(mapped, fileBytes, kProtection, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        munmap(mapped, total);
        return MAP_FAILED;
    }
    return mapped;
}

}  // namespace

MapOutcome FileMapping::Map(const std::string& path, size_t maxSize, size_t slackBytes) {
    Unmap();
    const FdCloser fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<unsigned long long>(info.st_size) > maxSize) {
        return MapOutcome::Refused;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    if (size == 0) {
        return MapOutcome::NotMapped;
    }
    const size_t page = PageBytes();
    const size_t fileBytes = RoundUp(size, page);
    const size_t total =
        fileBytes - size >= slackBytes ? fileBytes : RoundUp(size + slackBytes, page);
    void* base = MapWithZeroTail(fd.Get(), fileBytes, total);
    if (base == MAP_FAILED) {
        return MapOutcome::NotMapped;
    }
    m_bytes = static_cast<uint8_t*>(base);
    m_size = size;
    m_mappedBytes = total;
    return MapOutcome::Mapped;
}

void FileMapping::Unmap() {
    if (m_bytes != nullptr) {
        munmap(m_bytes, m_mappedBytes);
    }
    m_bytes = nullptr;
    m_size = 0;
    m_mappedBytes = 0;
}

void FileMapping::ReleasePages(size_t begin, size_t end) const {
    const size_t page = PageBytes();
    // The last page's bytes past the end of the file are the file's too: zeros read again.
    const size_t first = RoundUp(begin, page);
    const size_t last = end >= m_size ? RoundUp(m_size, page) : end / page * page;
    if (m_bytes != nullptr && first < last) {
        madvise(m_bytes + first, last - first, MADV_DONTNEED);
    }
}
