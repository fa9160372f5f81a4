// Windows C library: _O_EXCL opens with CREATE_NEW, which fails on any existing name.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "NewFile.h"
#include "PathFiles.h"
#include "PathFiles_win.h"

std::FILE* CreateNewFileForWriting(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) {
        return nullptr;
    }
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        _close(fd);
        RemoveFile(path);
    }
    return file;
}
