// Creating a file that must not exist yet. The C library's "wb" would truncate whatever is
// at the path and follow a link placed there; this never does.
#pragma once

#include <cstdio>
#include <string>

#include "FileReplace.h"  // CurrentProcessId

// Opens a new file for binary writing; null when anything (a file, a link, a folder) is
// already at the path or it cannot be created.
std::FILE* CreateNewFileForWriting(const std::string& path);
