// Windows: every narrow path is turned into UTF-16 by the ANSI code page and handed to the wide
// file functions.
#include <windows.h>

#include <sys/stat.h>

#include <vector>

#include "PathFiles.h"
#include "PathFiles_win.h"

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD AttributesOf(const std::string& path) {
    const std::wstring wide = WidePath(path);
    // An empty or unconvertible path gives kNoAttributes without calling the system, so
    // PathExists, IsFile and IsFolder all report false for it.
    return wide.empty() ? kNoAttributes : GetFileAttributesW(wide.c_str());
}

std::wstring WideMode(const char* mode) {
    std::wstring wide;
    for (const char* c = mode; *c != '\0'; ++c) {
        // Mode texts are ASCII, so each byte widens to the same code unit: "rb" becomes L"rb".
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    }
    return wide;
}

std::wstring FolderPattern(const std::string& folder) {
    std::wstring pattern = WidePath(folder);
    if (pattern.empty()) {
        return pattern;
    }
    // A path already ending in either slash is kept as it is: "C:\data" and "C:\data\" both become
    // "C:\data\*".
    if (pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    return pattern + L'*';
}

bool IsDotEntry(const wchar_t* name) {
    // Only "." and ".." match; a name like ".git" is kept.
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

std::wstring WidePath(const std::string& path) {
    if (path.empty()) {
        return std::wstring();
    }
    const int length = static_cast<int>(path.size());
    // The first call has no buffer and only asks how many UTF-16 units are needed; the second
    // fills a string of exactly that size. The explicit byte length means no terminator is counted
    // or written.
    const int units = MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
    if (units <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), length, wide.data(), units);
    return wide;
}

bool ExactNarrowPath(const std::wstring& wide, std::string& narrow) {
    narrow.clear();
    if (wide.empty()) {
        return true;
    }
    const int length = static_cast<int>(wide.size());
    // Same two-call pattern as WidePath: size first, then conversion into a string of exactly that
    // many bytes.
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return false;
    }
    std::string converted(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, converted.data(), bytes, nullptr,
                        nullptr);
    // A character the code page lacks comes out as a stand-in; only a round trip tells.
    if (WidePath(converted) != wide) {
        return false;
    }
    narrow = std::move(converted);
    return true;
}

bool UsableNarrowPath(const std::wstring& wide, std::string& narrow) {
    if (ExactNarrowPath(wide, narrow)) {
        return true;
    }
    // With no buffer, GetShortPathNameW returns the size needed including the terminator. Zero
    // means the call failed, as it does for a path that does not exist.
    const DWORD units = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (units == 0) {
        return false;
    }
    std::vector<wchar_t> shortPath(units + 1, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortPath.data(), units + 1);
    // On success the second call returns the length without the terminator. A result above units
    // means the buffer was too small, as when the name changed between the two calls.
    if (written == 0 || written > units) {
        return false;
    }
    // The short path goes through the same round-trip check, so one the code page cannot hold is
    // refused too.
    return ExactNarrowPath(std::wstring(shortPath.data(), written), narrow);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const std::wstring wide = WidePath(path);
    // Both the path and the mode reach _wfopen in wide form, so the C runtime never reads the
    // narrow path in its own locale.
    return wide.empty() ? nullptr : _wfopen(wide.c_str(), WideMode(mode).c_str());
}

bool PathExists(const std::string& path) {
    return AttributesOf(path) != kNoAttributes;
}

bool IsFile(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    const std::wstring wide = WidePath(path);
    struct _stat64 info = {};
    // _S_IFREG is tested as a bit of st_mode; only regular files pass.
    if (wide.empty() || _wstat64(wide.c_str(), &info) != 0 || (info.st_mode & _S_IFREG) == 0) {
        return false;
    }
    facts.size = static_cast<uint64_t>(info.st_size);
    facts.changeTime = static_cast<int64_t>(info.st_mtime);
    return true;
}

FileIdentity IdentityOfFile(const std::string& path) {
    FileIdentity identity;
    const std::wstring wide = WidePath(path);
    if (wide.empty()) {
        return identity;
    }
    // Opened for its attributes only, sharing everything: no other process's replace waits.
    const HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    // A folder is refused either by the open or by this attribute test, so folders never get an
    // identity.
    const bool known = GetFileInformationByHandle(file, &info) != 0 &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // The handle is closed before the result is checked, so no return path leaks it.
    CloseHandle(file);
    if (!known) {
        return identity;
    }
    const auto joined = [](DWORD high, DWORD low) {
        // Two 32-bit halves form one 64-bit value: high 1, low 5 gives 4294967301.
        return static_cast<uint64_t>(high) << 32 | static_cast<uint64_t>(low);
    };
    identity.exists = true;
    identity.size = joined(info.nFileSizeHigh, info.nFileSizeLow);
    // On this platform both times are FILETIME counts of 100-nanosecond steps since 1601, a
    // different unit and origin from the POSIX nanoseconds since 1970.
    identity.writeTime = static_cast<int64_t>(
        joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    identity.statusTime = static_cast<int64_t>(
        joined(info.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwLowDateTime));
    identity.volume = info.dwVolumeSerialNumber;
    identity.number = joined(info.nFileIndexHigh, info.nFileIndexLow);
    return identity;
}

bool RemoveFile(const std::string& path) {
    const std::wstring wide = WidePath(path);
    return !wide.empty() && DeleteFileW(wide.c_str()) != 0;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
    const std::wstring source = WidePath(from);
    const std::wstring target = WidePath(to);
    return !source.empty() && !target.empty() &&
           CopyFileW(source.c_str(), target.c_str(), FALSE) != 0;
}

bool CreateFolder(const std::string& path) {
    const std::wstring wide = WidePath(path);
    return !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr) != 0;
}

bool RemoveEmptyFolder(const std::string& path) {
    const std::wstring wide = WidePath(path);
    return !wide.empty() && RemoveDirectoryW(wide.c_str()) != 0;
}

bool MakeWritable(const std::string& path) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = wide.empty() ? kNoAttributes : GetFileAttributesW(wide.c_str());
    if (attributes == kNoAttributes) {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) {
        // A file that is already writable returns true without writing its attributes.
        return true;
    }
    // Only the read-only bit is cleared; the other attributes are written back unchanged.
    return SetFileAttributesW(wide.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) != 0;
}

bool ReadFreeSpace(const std::string& folder, uint64_t& bytes) {
    const std::wstring wide = WidePath(folder);
    ULARGE_INTEGER available = {};
    // The first out value is the space free to the calling user, which can be less than the disk's
    // total free space.
    if (wide.empty() || GetDiskFreeSpaceExW(wide.c_str(), &available, nullptr, nullptr) == 0) {
        return false;
    }
    bytes = available.QuadPart;
    return true;
}

bool ListFolder(const std::string& folder, FolderEntryKind kind, std::vector<std::string>& names) {
    names.clear();
    const std::wstring pattern = FolderPattern(folder);
    WIN32_FIND_DATAW entry = {};
    HANDLE search = pattern.empty() ? INVALID_HANDLE_VALUE
                                    : FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        // Only ERROR_FILE_NOT_FOUND, meaning nothing matched the pattern, returns true with no
        // names; any other failure returns false.
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    const bool wantFolders = kind == FolderEntryKind::Folder;
    do {
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // In a do-while, continue jumps to the loop condition, so skipped entries still advance
        // the search.
        if (isFolder != wantFolders || IsDotEntry(entry.cFileName)) {
            continue;
        }
        std::string name;
        // The long name is preferred. When the code page cannot hold it, the 8.3 alternate name is
        // used if the system kept one; otherwise the entry is dropped.
        if (ExactNarrowPath(entry.cFileName, name) ||
            (entry.cAlternateFileName[0] != L'\0' &&
             ExactNarrowPath(entry.cAlternateFileName, name))) {
            names.push_back(std::move(name));
        }
    } while (FindNextFileW(search, &entry) != 0);
    FindClose(search);
    return true;
}
