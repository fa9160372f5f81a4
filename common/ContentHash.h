// A fast 64-bit hash of a whole file's bytes, to tell whether a file is still the one a
// record was made from. Not for adversaries: anyone who can write the file can also write
// the record. It reads the bytes in 8-byte little-endian words over four independent lanes,
// so that hashing several megabytes costs a few instructions per word.
#pragma once

#include <cstddef>
#include <cstdint>

uint64_t ContentHash64(const uint8_t* data, size_t size);
