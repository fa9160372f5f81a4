// The text rules of profile (INI) files shared by the portable profile reader and the reader
// of the exchange file's section: which bytes are blanks, how names compare and how a value
// reads as a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Space, tab, CR, LF, VT, FF and Ctrl-Z.
bool IsProfileBlank(char c);
std::string_view TrimProfileLeft(std::string_view s);
// Blanks are below 0x40, so they are never the second byte of a GBK character.
std::string_view TrimProfileRight(std::string_view s);
std::string_view TrimProfileBlanks(std::string_view s);

// Bytes of the character at `i`: 2 for a GBK lead byte followed by a trail byte, else 1.
size_t ProfileCharLengthAt(std::string_view s, size_t i);

// Names compare without ASCII letter case; two-byte GBK characters compare exactly.
bool SameProfileName(std::string_view a, std::string_view b);

// Leading control characters and blanks skipped, one sign, a lower-case base prefix ("0b",
// "0o", "0x"), digits up to the first that does not belong to the base; 32-bit wrap-around.
int32_t ParseProfileNumber(std::string_view s);
