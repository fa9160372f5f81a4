// Text files of key/value line pairs (the character parts), and the length-prefixed
// strings of the English cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "AMapStringMaps.h"
#include "AString.h"

// Longest line kept; the rest of a longer line is skipped, so the pairs after it stay
// in step.
constexpr int kLinePairMaxLine = 1023;

// Empties the map, then stores every pair of lines as map[key line] = value line, trailing
// blanks and line ends removed; a last line without its partner is ignored. False when the
// file cannot be opened.
bool LoadStringMapFile(const char* path, AMapStringToString& map);
// The same for text already in memory (a file descrambled there, say).
void LoadStringMapText(const uint8_t* text, size_t size, AMapStringToString& map);

// A 32-bit little-endian byte length n, then n bytes without terminator. Returns n.
int WriteLenString(const AString& text, std::FILE* file);
// Reads one length-prefixed string into out. Returns its length (0 for the empty
// string), or -1 when the file is damaged: the length cannot be read, is negative, or
// runs past the end of the file. out is empty then.
int ReadLenString(AString& out, std::FILE* file);
