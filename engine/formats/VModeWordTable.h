// "vmodewords.dic": the symbols, punctuation and unit words offered in v-mode, as text lines
// of four key fields (full pinyin, then ShuangPin schemes 0, 1 and 2) and the candidate
// texts. Read by the engine, written by the data build and by tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AArray.h"
#include "AString.h"
#include "AStringArray.h"

constexpr const char* kVModeWordsFileName = "vmodewords.dic";
// List 0 holds the full-pinyin keys, lists 1 to 3 the keys of ShuangPin schemes 0 to 2.
constexpr int kVModeKeyListCount = 4;
constexpr int kVModeMaxKeyLength = 31;
// Longer lines are not read at all: a piece of one is never taken for a line of its own.
constexpr int kVModeMaxLineBytes = 511;
// Key lists name a line by a 16-bit index, so no more lines than that can be named.
constexpr int kVModeMaxLines = 65536;
constexpr char kVModeFieldSeparator = ',';
constexpr char kVModeKeySeparator = '|';

// One key of a key list and the v-mode line its texts are on.
struct typVModeKey2Index {
    AString key;
    uint16_t index;
};
using VModeKeyList = AArray<typVModeKey2Index>;

struct VModeWordTable {
    AStringArray lines;  // the text part of each accepted line, in file order (GBK)
    VModeKeyList keyLists[kVModeKeyListCount];  // each sorted by unsigned bytes of its keys
};

// What the reader left out: lines that were too long, had fewer than four key fields or no
// text, held a NUL byte or a key over kVModeMaxKeyLength (only that key is left out), or
// came after kVModeMaxLines accepted ones.
struct VModeReadReport {
    int skippedLines = 0;
    int firstSkippedLine = 0;  // 1-based; 0 when none was skipped
    int droppedKeys = 0;
};

// Replaces the table by the lines of text; comment and blank lines are ignored, faulty
// lines skipped and counted. Returns the number of accepted lines.
int ReadVModeWords(const char* text,
                   size_t size,
                   VModeWordTable& table,
                   VModeReadReport* report = nullptr);

// One line to write: the keys of each list and the texts (GBK) offered for them.
struct VModeWordEntry {
    std::array<std::vector<std::string>, kVModeKeyListCount> keys;
    std::vector<std::string> texts;
};

// The file's text, a comment line first; false with the reason for what the reader could not
// take back: a full-pinyin key missing or not starting with a to z, a key that is empty, too
// long or holds a separator, a text that is empty or holds a comma or a line end, a line over
// kVModeMaxLineBytes, more than kVModeMaxLines entries.
bool WriteVModeWords(const std::vector<VModeWordEntry>& entries,
                     std::string& text,
                     std::string& error);

// Writes the text to "vmodewords.dic" in `folder` (ending in a separator) through a
// temporary file.
bool SaveVModeWords(const std::string& folder, const std::string& text, std::string& error);
