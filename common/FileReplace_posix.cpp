// POSIX: rename replaces its target atomically; the folder is synced so the new name survives
// a power cut too.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "FileReplace.h"
#include "PathFiles.h"

bool FlushFileToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool ReplaceInOneStep(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
    // link + unlink refuses an existing target, as the Windows move does.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    unlink(from.c_str());
    return true;
}

void FlushFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool RemoveFileNow(const std::string& path) {
    return RemoveFile(path);
}

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(getpid());
}

bool IsProcessRunning(unsigned long processId) {
    if (processId == 0 || processId > static_cast<unsigned long>(INT_MAX)) {
        return false;  // no process id; kill() would take it as a process group
    }
    return kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}
