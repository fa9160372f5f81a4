// A phrase learned since the last flush of the learning queue: its text and its phrase
// offset, kept so that its index entries can be made again after the pinyin index was
// read back from disk.
#pragma once

#include "AArray.h"
#include "AString.h"

struct KeyPos {
    AString text;
    int position = 0;
};

using KeyPosArray = AArray<KeyPos>;
