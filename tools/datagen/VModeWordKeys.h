// "vmodewords.dic" from our own table: each row's pinyin gives the keys of the four key
// lists (full pinyin and ShuangPin schemes 0 to 2), its texts are encoded as GBK.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ContentModel.h"
#include "VModeWordTable.h"

namespace zlt::datagen {

struct VModeSourceRow {
    const char* pinyin;  // syllables separated by blanks: "jian tou"
    const char* texts;   // UTF-8, separated by '|'
};

const std::vector<VModeSourceRow>& VModeSourceRows();

// The ShuangPin keys (an initial key and a final key) that expand to the syllable in the
// scheme, or empty when no two keys do.
std::string ShuangPinKeysOf(const std::string& syllable, int scheme);

// The keys of the four lists for the pinyin of a row: its initials and its whole spelling,
// each as the lookup looks it up. False with the reason for a syllable that a scheme cannot
// type or a key that is too long.
bool DeriveVModeKeys(const std::string& pinyin,
                     std::array<std::vector<std::string>, kVModeKeyListCount>* keys,
                     std::string* error);

// The entries of every row; false with the reason at the first row that fails.
bool BuildVModeEntries(const std::vector<VModeSourceRow>& rows,
                       std::vector<VModeWordEntry>* entries,
                       std::string* error);

// Writes "vmodewords.dic" into folder (ending in a separator); the content is not used.
bool WriteVModeWordsFile(const DataContent& content,
                         const std::string& folder,
                         std::vector<std::string>* written,
                         std::string* error);

}  // namespace zlt::datagen
