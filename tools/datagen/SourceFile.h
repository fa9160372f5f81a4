// Reads an open-data source whole into memory: a plain text file, a .bz2-compressed one, or
// the output of a converter program (the OpenCC dictionaries ship only in binary form).
#pragma once

#include <string>

namespace zlt::datagen {

// Reads the file at `path`; a name ending in ".bz2" is decompressed. False with a reason in
// `error` when the file is missing or damaged.
bool ReadSourceFile(const std::string& path, std::string* text, std::string* error);

// Runs `command` through the shell and collects what it writes to standard output. False
// when it cannot be started or exits with a non-zero status.
bool ReadCommandOutput(const std::string& command, std::string* text, std::string* error);

// Quotes one argument for the shell.
std::string QuoteForShell(const std::string& argument);

}  // namespace zlt::datagen
