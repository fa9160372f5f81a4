// UTF-8 decoding for the English dictionary text, and encoding for the native programs' output.
#pragma once

#include <cstddef>
#include <string>

// Decodes UTF-8 into UTF-16 units. Characters beyond the 16-bit range (four-byte forms)
// become surrogate pairs. A byte that starts no valid sequence (a stray continuation byte,
// a lead byte without its continuation bytes, F8-FF) stands alone as one unit of its own
// value; a sequence cut off by the end of the text is dropped.
std::u16string DecodeUtf8ToUtf16(const char* text, size_t length);

// The UTF-16 little-endian bytes of UTF-8 text as a plain (not wide) string, its length
// counting bytes; with addTerminator a 16-bit zero follows, counted in the length.
class AString;
AString Utf8ToUtf16(const AString& text, bool addTerminator);

// Encodes `count` UTF-16 units into at most `outBytes` bytes of UTF-8 with the code-page
// backend's rules (CodePageBackend.h), as the C library's converter does: a surrogate that
// is not half of a pair becomes '?', and the encoding stops where the next character would
// not fit. Returns the bytes written.
int EncodeUtf16ToUtf8(const char16_t* units, int count, char* out, int outBytes);
