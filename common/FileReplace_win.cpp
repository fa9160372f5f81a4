// Windows: MoveFileExW with replace-existing and write-through puts the file in place in one
// step and returns when the move is on the disk. The narrow paths go through PathFiles_win.h.
#include <windows.h>

#include <io.h>

#include <cstdio>

#include "FileReplace.h"
#include "PathFiles.h"
#include "PathFiles_win.h"

namespace {

bool MoveWrittenThrough(const std::string& from, const std::string& to, DWORD flags) {
    const std::wstring source = WidePath(from);
    const std::wstring target = WidePath(to);
    return !source.empty() && !target.empty() &&
           MoveFileExW(source.c_str(), target.c_str(), flags | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

bool FlushFileToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool ReplaceInOneStep(const std::string& from, const std::string& to) {
    return MoveWrittenThrough(from, to, MOVEFILE_REPLACE_EXISTING);
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
    return MoveWrittenThrough(from, to, 0);
}

void FlushFolderOf(const std::string&) {}

bool RemoveFileNow(const std::string& path) {
    return RemoveFile(path);
}

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(GetCurrentProcessId());
}

bool IsProcessRunning(unsigned long processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
