// POSIX: a narrow path is the file name's bytes, handed to the system unchanged.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

#include "PathFiles.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool StatPath(const std::string& path, struct stat& info) {
    // An empty path fails without a system call, so each caller that goes through StatPath treats
    // it as missing.
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool CopyBytes(std::FILE* from, std::FILE* to) {
    constexpr size_t kChunk = 64 * 1024;
    std::vector<char> buffer(kChunk);
    for (;;) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
        // A write that takes fewer bytes than were read fails the whole copy.
        if (got > 0 && std::fwrite(buffer.data(), 1, got, to) != got) {
            return false;
        }
        // A short read ends the loop; ferror tells the end of the source from a read error.
        if (got < buffer.size()) {
            return std::ferror(from) == 0;
        }
    }
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return path.empty() ? nullptr : std::fopen(path.c_str(), mode);
}

bool PathExists(const std::string& path) {
    struct stat info = {};
    return StatPath(path, info);
}

bool IsFile(const std::string& path) {
    struct stat info = {};
    return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info = {};
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    struct stat info = {};
    // Anything that is not a regular file fails here, unlike IsFile, which accepts any entry that
    // is not a folder.
    if (!StatPath(path, info) || !S_ISREG(info.st_mode)) {
        return false;
    }
    facts.size = static_cast<uint64_t>(info.st_size);
    facts.changeTime = static_cast<int64_t>(info.st_mtime);
    return true;
}

FileIdentity IdentityOfFile(const std::string& path) {
    constexpr int64_t kNanosPerSecond = 1000000000;
    struct stat info = {};
    FileIdentity identity;
    if (!StatPath(path, info) || !S_ISREG(info.st_mode)) {
        return identity;
    }
    identity.exists = true;
    identity.size = static_cast<uint64_t>(info.st_size);
    // Seconds and nanoseconds join into one nanosecond count: 2 s and 500 ns give 2000000500.
    identity.writeTime = static_cast<int64_t>(info.st_mtim.tv_sec) * kNanosPerSecond +
                         static_cast<int64_t>(info.st_mtim.tv_nsec);
    identity.statusTime = static_cast<int64_t>(info.st_ctim.tv_sec) * kNanosPerSecond +
                          static_cast<int64_t>(info.st_ctim.tv_nsec);
    identity.volume = static_cast<uint64_t>(info.st_dev);
    identity.number = static_cast<uint64_t>(info.st_ino);
    return identity;
}

bool RemoveFile(const std::string& path) {
    return !path.empty() && unlink(path.c_str()) == 0;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
    if (!IsFile(from)) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> source(OpenFile(from, "rb"));
    // The target is opened only after the source opened, so a missing source never creates or
    // truncates `to`.
    std::unique_ptr<std::FILE, FileCloser> target(source ? OpenFile(to, "wb") : nullptr);
    if (source == nullptr || target == nullptr) {
        return false;
    }
    const bool copied = CopyBytes(source.get(), target.get());
    // The target is closed here rather than by its deleter because fclose can still fail while
    // flushing buffered bytes, and that failure must fail the copy.
    return std::fclose(target.release()) == 0 && copied;
}

bool CreateFolder(const std::string& path) {
    return !path.empty() && mkdir(path.c_str(), 0777) == 0;
}

bool RemoveEmptyFolder(const std::string& path) {
    return !path.empty() && rmdir(path.c_str()) == 0;
}

bool MakeWritable(const std::string& path) {
    struct stat info = {};
    if (!StatPath(path, info)) {
        return false;
    }
    // Only the owner's write bit is added. A path that already has it returns true without calling
    // chmod.
    return (info.st_mode & S_IWUSR) != 0 || chmod(path.c_str(), info.st_mode | S_IWUSR) == 0;
}

bool ReadFreeSpace(const std::string& folder, uint64_t& bytes) {
    struct statvfs info = {};
    if (folder.empty() || statvfs(folder.c_str(), &info) != 0) {
        return false;
    }
    // f_bavail counts blocks free to unprivileged users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000.
    bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return true;
}

bool ListFolder(const std::string& folder, FolderEntryKind kind, std::vector<std::string>& names) {
    names.clear();
    DIR* listing = folder.empty() ? nullptr : opendir(folder.c_str());
    if (listing == nullptr) {
        return false;
    }
    // A trailing slash is not doubled: "/tmp/" and "/tmp" both give "/tmp/" plus the name.
    const std::string prefix = folder.back() == '/' ? folder : folder + '/';
    const bool wantFolders = kind == FolderEntryKind::Folder;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info = {};
        // Each entry is stat'ed by its full path, following links, so a link to a folder counts as
        // a folder. An entry that cannot be stat'ed is left out of both lists.
        if (StatPath(prefix + name, info) && S_ISDIR(info.st_mode) == wantFolders) {
            names.push_back(name);
        }
    }
    closedir(listing);
    return true;
}
