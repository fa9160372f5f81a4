// Creating a file that must not exist yet, and the process id that makes per-process
// temporary file names. The C library's "wb" would truncate whatever is at the path and follow
// a link placed there; these never do.
#pragma once

#include <cstdio>
#include <string>

// Opens a new file for binary writing; null when anything (a file, a link, a folder) is
// already at the path or it cannot be created.
std::FILE* CreateNewFileForWriting(const std::string& path);

// The id of this process.
unsigned long CurrentProcessId();
