// "ZiDef.dic": the definitions of characters, stored scrambled (DataScramble.h). Descrambled it
// is GBK text of lines ended by a line feed: the character's two bytes, one separator byte of
// any value, then the definition up to the line end (a carriage return before the line feed
// belongs to the text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GbkCharForms.h"

constexpr char kZiDefinitionFileName[] = "ZiDef.dic";

struct ZiDefinitionLine {
    GbkPairKey character{};
    std::string definition;  // GBK
};

// Descrambles the file's bytes and returns its lines in file order. Lines shorter than three
// bytes and lines that do not start with a two-byte character are skipped.
std::vector<ZiDefinitionLine> ReadZiDefinitionFile(const uint8_t* bytes, size_t size);

// The scrambled file of the lines. False when a definition holds a line feed, which would
// split its line in two.
bool WriteZiDefinitionFile(const std::vector<ZiDefinitionLine>& lines, std::vector<uint8_t>& out);
