// Orders the characters for single-character candidates: per syllable, per typed letter, and
// the common-character mark.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "ContentModel.h"

namespace zlt::datagen {

// Marks as common the kCommonCharCount GB2312 characters of the first level of the 2013
// standard list that occur most in the corpus.
void MarkCommonCharacters(std::map<char32_t, CharEntry>* chars);

// Groups every character under each of its readings. Within a group: GB2312 characters
// first, then other GBK characters, traditional forms last; inside each tier by how often the
// character is typed with that reading, then by corpus frequency per reading, then by place in
// the 2013 standard list, then by GBK code. Groups are sorted by syllable in byte order.
std::vector<SyllableGroup> OrderCharactersBySyllable(const std::map<char32_t, CharEntry>& chars);

// The characters offered for one typed letter: GB2312 characters with a reading that starts
// with it, most typed first, at most kOneKeyCharLimit. On ShuangPin keyboards the letters i, u
// and v stand for ch, sh and zh; a, e and o have no list.
std::array<std::u32string, 26> ChooseOneKeyChars(const std::map<char32_t, CharEntry>& chars);

}  // namespace zlt::datagen
