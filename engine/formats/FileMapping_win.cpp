// Windows: a copy-on-write view (PAGE_WRITECOPY, FILE_MAP_COPY) of a file opened with every
// sharing mode, so others may still read, write or rename it. A view cannot reach past the
// file's last page, so a file whose last page has less room than the slack is not mapped (the
// caller reads it). The narrow path is opened through its wide form (PathFiles_win.h).
#include <windows.h>

#include "FileMapping.h"
#include "PathFiles_win.h"

const bool kMappedFileReplaceable = false;

namespace {

class HandleCloser {
  public:
    explicit HandleCloser(HANDLE handle) : m_handle(handle) {}
    ~HandleCloser() {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;
    HANDLE Get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

size_t PageBytes() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwPageSize != 0 ? info.dwPageSize : 4096;
}

}  // namespace

MapOutcome FileMapping::Map(const std::string& path, size_t maxSize, size_t slackBytes) {
    Unmap();
    const HandleCloser file(CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER fileSize{};
    if (file.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.Get(), &fileSize) ||
        fileSize.QuadPart < 0 || static_cast<unsigned long long>(fileSize.QuadPart) > maxSize) {
        return MapOutcome::Refused;
    }
    const size_t size = static_cast<size_t>(fileSize.QuadPart);
    const size_t page = PageBytes();
    if (size == 0 || (size + page - 1) / page * page - size < slackBytes) {
        return MapOutcome::NotMapped;
    }
    const HandleCloser mapping(
        CreateFileMappingA(file.Get(), nullptr, PAGE_WRITECOPY, 0, 0, nullptr));
    if (mapping.Get() == nullptr) {
        return MapOutcome::NotMapped;
    }
    // The view keeps the file and the mapping open after their handles are closed.
    void* view = MapViewOfFile(mapping.Get(), FILE_MAP_COPY, 0, 0, 0);
    if (view == nullptr) {
        return MapOutcome::NotMapped;
    }
    m_bytes = static_cast<uint8_t*>(view);
    m_size = size;
    m_mappedBytes = size;
    return MapOutcome::Mapped;
}

void FileMapping::Unmap() {
    if (m_bytes != nullptr) {
        UnmapViewOfFile(m_bytes);
    }
    m_bytes = nullptr;
    m_size = 0;
    m_mappedBytes = 0;
}

void FileMapping::ReleasePages(size_t, size_t) const {}
