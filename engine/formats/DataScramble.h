// The scramble of the character data files ("ZiDef.dic", "ZiPartsStd.dat",
// "ZiPartsBaseStd.dat"): each byte is combined by exclusive or with the key byte at its offset
// modulo the key length. The operation is its own inverse, so the engine's readers and the
// data generator's writers share this one routine and this one key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Not a secret: the data it covers is open. 26 two-byte GBK characters and three letters; no
// byte is zero, so the key also works as a C string.
inline constexpr char kDataScrambleKey[] =
    "\xD4\xF3\xCB\xFE\xCA\xE4\xC8\xEB\xB7\xA8\xB5\xC4\xD7\xD6\xB7\xFB\xD7\xCA\xC1\xCF\xCE\xC4"
    "\xBC\xFE\xD6\xBB\xD7\xF7\xCD\xEA\xD5\xFB\xD0\xA3\xD1\xE9\xD6\xAE\xD3\xC3\xB2\xA2\xB7\xC7"
    "\xC3\xDC\xC2\xEB\xC7\xEB\xCE\xF0"
    "ZLT";
inline constexpr size_t kDataScrambleKeyLength = sizeof kDataScrambleKey - 1;
static_assert(kDataScrambleKeyLength == 55, "the scrambled files were written with 55 key bytes");

// destination[i] = source[i] XOR key[i mod 55]; source and destination may be the same
// buffer. Returns 1.
int DescrambleBuffer(const uint8_t* source, uint8_t* destination, size_t count);

// Reads the whole source file, descrambles it and writes the result to the destination, which
// must not exist yet: it is created new, so that nothing already at that name (another
// process's file, a link to elsewhere) is ever written through. Returns 1 on success, 0 when
// the source cannot be read or the destination cannot be created or written; a destination
// left half-written is removed.
int DescrambleFileToFile(const std::string& source, const std::string& destination);
