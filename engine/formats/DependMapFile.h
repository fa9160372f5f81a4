// "depend1.map" and "depend2.map", the word-dependency maps: which characters and phrases
// followed a character, and which characters followed a two-character phrase, in the
// phrases the user taught the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ADWordArray.h"
#include "AMap.h"

constexpr const char* kDepend1FileName = "depend1.map";
constexpr const char* kDepend2FileName = "depend2.map";

// A value with this bit set stands for the phrase at the offset in its low bits.
constexpr uint32_t kDependPhraseBit = 0x80000000u;
// A list's length is stored in 16 bits: a list never grows past it.
constexpr int kMaxDependListSize = 0xFFFF;
// Learned lists stay far below this; a larger file is taken as damaged and not read.
constexpr size_t kMaxDependMapFileSize = 16u << 20;
constexpr int kDependMapNodesPerBlock = 80;

// Map 1: a GBK character (lead byte low) to its followers (characters, or phrase bit |
// phrase offset). Map 2: phrase bit | phrase offset to the characters that followed it.
using CharDependMap = AMap<uint16_t, ADWordArray>;
using PhraseDependMap = AMap<uint32_t, ADWordArray>;

// Fills the map from the file's bytes. The map is emptied first and left empty when the
// bytes are damaged (false, with the offset and what was expected in error).
bool ReadCharDependMap(const uint8_t* data, size_t size, CharDependMap& map, std::string& error);
bool ReadPhraseDependMap(const uint8_t* data,
                         size_t size,
                         PhraseDependMap& map,
                         std::string& error);

// The file's bytes, entries in the map's bucket order.
std::vector<uint8_t> WriteCharDependMap(const CharDependMap& map);
std::vector<uint8_t> WritePhraseDependMap(const PhraseDependMap& map);
