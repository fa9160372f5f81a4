// Whole-file reads and writes for the data files that are loaded and saved in one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads up to maxBytes of the file; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);
// Writes the bytes crash-safely (AtomicSave.h): a failed or interrupted write never leaves a
// half-written file behind.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size);
// Moves a finished temporary file over the target (which may be missing); false, with the
// target as it was, when it cannot.
bool ReplaceFileWithTemporary(const std::string& temporary, const std::string& path);
