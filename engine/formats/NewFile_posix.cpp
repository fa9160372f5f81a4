// POSIX: O_EXCL fails on any existing name, a symbolic link included, without following it.
#include <fcntl.h>
#include <unistd.h>

#include "NewFile.h"

std::FILE* CreateNewFileForWriting(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(path.c_str());
    }
    return file;
}
