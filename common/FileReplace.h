// The system's side of a crash-safe save: pushing written bytes to the disk, putting a file in
// place of another in one step, and telling whether the process that named a temporary file
// still runs. Each system has its own implementation (FileReplace_posix.cpp, _win.cpp).
#pragma once

#include <cstdio>
#include <string>

// Flushes the C library's buffer and asks the system to put the file's bytes on the disk.
bool FlushFileToDisk(std::FILE* file);
// Moves `from` over `to` in one step, replacing `to` when it exists; on Windows with
// write-through, so the move itself is on the disk when it returns.
bool ReplaceInOneStep(const std::string& from, const std::string& to);
// Moves `from` to `to`, which must not exist.
bool MoveToFreeName(const std::string& from, const std::string& to);
// Makes the folder's list of names durable after a rename in it (nothing where the rename
// was written through already).
void FlushFolderOf(const std::string& path);
bool RemoveFileNow(const std::string& path);

unsigned long CurrentProcessId();
// False only when no process of that id runs (an id that cannot be checked counts as running).
bool IsProcessRunning(unsigned long processId);
