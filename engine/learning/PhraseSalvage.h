// What can still be read of a damaged phrase text file: the learned phrases a refused set
// holds are taken over into the shipped set rather than lost with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pieces of the bytes between NULs that are whole phrases: two or more GBK characters
// and nothing else. A piece with a damaged byte is dropped; each phrase is listed once, in
// the order of the bytes.
std::vector<std::string> ReadablePhrases(const uint8_t* text, size_t size);
