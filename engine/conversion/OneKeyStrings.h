// "py_1key.dic": the characters offered when a letter from 'b' to 'z' is typed alone.
#pragma once

#include <string>

#include "AString.h"

constexpr char kOneKeyFirstLetter = 'b';
constexpr char kOneKeyLastLetter = 'z';
constexpr int kOneKeyLetterCount = kOneKeyLastLetter - kOneKeyFirstLetter + 1;  // no slot for 'a'

using OneKeyStrings = AString[kOneKeyLetterCount];

// Fills the entries that the file names; a missing file leaves every entry as it was.
// Returns false when the file cannot be read.
bool LoadOneKeyStrings(const std::string& path, OneKeyStrings& strings);
// The entry of a letter, or null for any other character.
const AString* OneKeyStringOf(const OneKeyStrings& strings, char letter);
