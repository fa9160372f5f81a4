// Loading a data file without losing the loaded one on failure, and saving one whole
// through a temporary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DataFileBuffer.h"

// Reads the whole file into `buffer`. A file that cannot be opened or read, or that is
// shorter than minSize, leaves `buffer` as it was and returns false with the reason.
bool LoadDataFile(const std::string& path, size_t minSize, DataFileBuffer& buffer,
                  std::string& error);

// Writes `size` bytes to a temporary file beside `path` and renames it over the file, so
// the file is never left half written.
bool SaveDataFile(const std::string& path, const uint8_t* data, size_t size, std::string& error);
