// The archive form of "ch2py.bin" and "bihuaku.bin": little-endian fields, counts in the
// archive's count encoding (16 bits, or 0xFFFF followed by 32 bits) and strings as a 32-bit
// length followed by that many bytes.
#pragma once

#include <cstdint>

#include "ByteStream.h"

// A count of this value or more is written as the escape followed by 32 bits.
constexpr uint16_t kArchiveCountEscape = 0xFFFF;

bool ReadArchiveCount(ByteCursor& in, uint32_t& count, const char* what);
void WriteArchiveCount(ByteSink& out, uint32_t count);

// A 32-bit length and that many bytes; text points into the cursor's data (no terminator).
// A length above maxLength fails as damaged data.
bool ReadArchiveString(ByteCursor& in,
                       const uint8_t*& text,
                       uint32_t& length,
                       uint32_t maxLength,
                       const char* what);
void WriteArchiveString(ByteSink& out, const void* text, uint32_t length);
