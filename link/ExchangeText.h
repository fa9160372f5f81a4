// The text form of key "str" of the exchange file. The profile functions drop blanks at the
// ends of a value, so the server closes every committed text with an at sign; the text service
// drops it again, and reads the at sign alone as one space.
#pragma once

#include <cstddef>
#include <string>

constexpr char kServerTextMarker = '@';
constexpr size_t kFetchedTextSize = 128;  // bytes of GBK text kept per service object

// The value the server stores for `length` bytes of committed text: the text up to its first
// NUL, carriage return or line feed (a line break would start a new key of the file), then the
// at sign. A negative length counts as 0.
std::string MarkServerText(const char* text, int length);

// text holds `length` bytes as read from "str" (not counting a terminator) in a buffer of
// `size` bytes. Drops the trailing at sign; the at sign alone stands for one space. The result
// is NUL-terminated inside the buffer; returns its length in bytes.
int TrimServerText(char* text, size_t length, size_t size);

// Length of the longest prefix of `text` that ends on a whole GBK character (a byte of 0x81
// or more leads a two-byte character): an over-long value cut by the reader may end in half
// a character.
int WholeGbkLength(const char* text, int length);
