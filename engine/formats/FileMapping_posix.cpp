// POSIX: a private file mapping. The bytes after the end of the file up to the end of its last
// page read as zeros; when they are fewer than the slack, one anonymous zero page more is
// mapped right after the file (the file is mapped into the start of a larger anonymous range).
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

// The file mapped at the start of `total` bytes, the rest anonymous zero pages; MAP_FAILED
// when the system refuses.
void* MapWithZeroTail(int fd, size_t fileBytes, size_t total) {
    constexpr int kProtection = PROT_READ | PROT_WRITE;
    if (fileBytes == total) {
        return mmap(nullptr, fileBytes, kProtection, MAP_PRIVATE, fd, 0);
    }
    void* base = mmap(nullptr, total, kProtection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base != MAP_FAILED &&
        mmap(base, fileBytes, kProtection, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        munmap(base, total);
        return MAP_FAILED;
    }
    return base;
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
