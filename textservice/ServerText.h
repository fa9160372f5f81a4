// The server ends every committed text in the exchange file with an at sign; these helpers
// turn the stored value back into the text to insert.
#pragma once

#include <cstddef>

constexpr size_t kFetchedTextSize = 128;  // bytes of GBK text kept per service object

// text holds `length` bytes as read from "str" (not counting a terminator) in a buffer of
// `size` bytes. Drops the trailing at sign; the at sign alone stands for one space. The result
// is NUL-terminated inside the buffer; returns its length in bytes.
int TrimServerText(char* text, size_t length, size_t size);

// Length of the longest prefix of `text` that ends on a whole GBK character (a byte of 0x81
// or more leads a two-byte character): an over-long value cut by the reader may end in half
// a character.
int WholeGbkLength(const char* text, int length);
