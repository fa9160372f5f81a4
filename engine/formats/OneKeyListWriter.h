// Writes "py_1key.dic", the characters offered when a letter is typed alone. The file is
// text that the engine reads as fgets reads it with a 64-byte buffer: a line holding a
// letter from b to z selects that letter, and each of the next two lines, when it holds more
// than one byte, replaces the letter's characters. So every letter line is followed by its
// characters and one empty line, and no line may pass 63 bytes with its CR LF.
#pragma once

#include <string>
#include <vector>

constexpr const char* kOneKeyListFileName = "py_1key.dic";
// Bytes a line may take with its line end: a longer one would be read as two.
constexpr size_t kOneKeyLineMaxBytes = 63;

struct OneKeyListEntry {
    char letter = 0;    // b to z; a has no list
    std::string chars;  // GBK, two-byte characters
};

// The file's text; false with the reason for a letter outside b to z or listed twice, or
// characters that are empty, not two-byte characters, or too long for one line.
bool WriteOneKeyList(const std::vector<OneKeyListEntry>& entries, std::string& text,
                     std::string& error);

// Writes the text to "py_1key.dic" in `folder` (ending in a separator) through a temporary
// file.
bool SaveOneKeyList(const std::string& folder, const std::string& text, std::string& error);
