// Every file operation of the engine, the settings and the server on a named path goes through
// here. Paths are the system's narrow paths: on Windows text in the ANSI code page, turned into
// UTF-16 and handed to the wide functions, so that no library reads them in another encoding
// (a user folder named in Chinese is then found as it is); elsewhere bytes taken as they are.
// Nothing here throws: a path that cannot be used is an ordinary failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// As fopen, with the same mode texts ("rb", "wb", "rt", "a" ...); null on failure.
std::FILE* OpenFile(const std::string& path, const char* mode);

// True when the path names a file or a folder.
bool PathExists(const std::string& path);
// True when the path names a file (not a folder).
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

struct FileFacts {
    uint64_t size = 0;
    int64_t changeTime = 0;  // seconds since 1970
};
// The size and time of last change of a file; false when it is missing or a folder.
bool ReadFileFacts(const std::string& path, FileFacts& facts);

// What tells one version of a file from another without reading it: its size, the times of
// its last write and of its last change of status (to the system's finest step) and its number
// on its disk. A file put in place by a rename brings its own number and times, so every save
// that replaces a file shows; equal identities mean the same bytes unless the file was
// rewritten in place at the same size within one step of the file system's clock.
struct FileIdentity {
    bool exists = false;  // false too for a path that cannot be looked at
    uint64_t size = 0;
    int64_t writeTime = 0;
    int64_t statusTime = 0;  // last change of status (POSIX), creation (Windows)
    uint64_t volume = 0;
    uint64_t number = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOfFile(const std::string& path);

// Removes a file; false when it is not there or cannot be removed.
bool RemoveFile(const std::string& path);
// Copies a file over `to` (made or replaced); false when either cannot be used.
bool CopyFileOver(const std::string& from, const std::string& to);
// Makes a new folder; false when it exists already or cannot be made.
bool CreateFolder(const std::string& path);
// Removes a folder that holds nothing; false otherwise.
bool RemoveEmptyFolder(const std::string& path);
// Lets the owner write a file that was made read-only; false when it cannot be changed.
bool MakeWritable(const std::string& path);
// The bytes the user may still write on the disk that holds the folder.
bool ReadFreeSpace(const std::string& folder, uint64_t& bytes);

enum class FolderEntryKind { File, Folder };
// The names (without the folder) of the files or of the sub-folders of a folder, in no order;
// false when the folder cannot be read. Names the narrow form cannot hold are left out unless
// the system gives a short form of them.
bool ListFolder(const std::string& folder, FolderEntryKind kind, std::vector<std::string>& names);
