// The text form of key "str" of the exchange file. The profile functions drop blanks at the
// ends of a value, so the server closes every committed text with an at sign; the text service
// drops it again, and reads the at sign alone as one space.
// The narrow profile functions carry a value through the system's code page, which turns GBK
// bytes into other characters wherever that code page is not 936 (Japanese, Korean, Western,
// UTF-8 systems). So the committed GBK text travels as plain ASCII: every byte that is not a
// printable ASCII character, and the percent sign itself, is written as a percent sign and two
// hexadecimal digits. The file keeps its keys and lines; only the value's bytes differ.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char kServerTextMarker = '@';
constexpr char kServerTextEscape = '%';

// The value the server stores for `length` bytes of committed text: the text up to its first
// NUL, carriage return or line feed, escaped as above, then the at sign. A negative length
// counts as 0.
std::string MarkServerText(const char* text, int length);

// The committed text of a value as read from "str": the trailing at sign dropped (the at sign
// alone is one space), the escapes decoded. `isCut` tells that the reader's buffer cut the
// value: then the cut-off end is dropped, back to the last whole escape and whole GBK character.
std::string UnmarkServerText(std::string_view value, bool isCut);

// Length of the longest prefix of `text` that ends on a whole GBK character (a byte of 0x81
// or more leads a two-byte character): an over-long value cut by the reader may end in half
// a character.
int WholeGbkLength(const char* text, int length);
