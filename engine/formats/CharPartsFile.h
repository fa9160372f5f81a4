// "ZiPartsStd.dat" (character -> its parts) and "ZiPartsBaseStd.dat" (component -> its
// sub-components or stroke digits 1-5): scrambled text files of line pairs, the first line of
// a pair the key, the second its value, read as LoadStringMapText reads them once descrambled
// in memory. Texts are GBK; a part may also be a single ASCII code ('R' stands for 雨).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr char kCharPartsFileName[] = "ZiPartsStd.dat";
constexpr char kCharPartsBaseFileName[] = "ZiPartsBaseStd.dat";
// Larger parts files are refused rather than read whole (the shipped ones hold a few hundred
// kilobytes).
constexpr size_t kMaxCharPartsFileBytes = 64 * 1024 * 1024;

using CharPartsPair = std::pair<std::string, std::string>;

// The scrambled file of the pairs. False when a text is empty as a key, holds a line end,
// ends in a blank or is longer than the reader keeps (LinePairFile.h): it would not read back
// as written.
bool WriteCharPartsFile(const std::vector<CharPartsPair>& pairs, std::vector<uint8_t>& out);
