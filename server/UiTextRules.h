// Small text rules the server's windows share: a pinyin prefix that does not count syllable
// quotes, the split of a menu text into its label and key text, and the paging direction of
// a navigation key.
#pragma once

#include <string>

// The shortest prefix of `pinyin` holding `count` bytes other than the apostrophe; the whole
// text when it holds fewer.
std::string CopyPrefixIgnoringQuotes(const std::string& pinyin, int count);

struct MenuTextParts {
    std::u16string label;
    std::u16string keyText;
    bool replaced = false;  // a key name was replaced by its symbol
};

// Splits a menu text at its first tab into label and key text; in the key text the arrow
// names become arrows and, in a Chinese interface, "Right Alt" its Chinese name.
MenuTextParts GetKeyName(const std::u16string& menuText, bool chineseInterface);

// 1 for the keys that page or move back (PgUp, Home, Left, Up), 2 for those that go forward
// (PgDn, End, Right, Down), 0 for every other virtual key.
int ClassifyNavKey(int virtualKey);
