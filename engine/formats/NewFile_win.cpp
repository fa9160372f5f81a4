// Windows C library: _O_EXCL opens with CREATE_NEW, which fails on any existing name.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "NewFile.h"

std::FILE* CreateNewFileForWriting(const std::string& path) {
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        _close(fd);
        _unlink(path.c_str());
    }
    return file;
}
