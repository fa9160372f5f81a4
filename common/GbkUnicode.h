// GBK to UTF-16 and back without the system's converter, for the native programs: the C
// library's converter loads its modules, and with them the shared C library, into a program
// linked statically (about 1.3 MB of memory). The Windows programs use the system's code-page
// functions. The table holds what the C library's CP936 converter gives for each code, so the
// answers are the same (a test compares them over every code).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t kGbkFirstLead = 0x81;
constexpr uint8_t kGbkLastLead = 0xFE;
constexpr uint8_t kGbkFirstTrail = 0x40;
constexpr uint8_t kGbkLastTrail = 0xFE;
constexpr uint8_t kGbkSkippedTrail = 0x7F;  // no code has it as its second byte
constexpr size_t kGbkTrailsPerLead = kGbkLastTrail - kGbkFirstTrail;  // the span less 0x7F
constexpr size_t kGbkCells = (kGbkLastLead - kGbkFirstLead + 1) * kGbkTrailsPerLead;
// The one byte of 0x80 and above that stands alone: the euro sign.
constexpr uint8_t kGbkEuroByte = 0x80;
constexpr char16_t kGbkEuroUnit = 0x20AC;

// Per two-byte code, lead byte by lead byte, trail bytes ascending without 0x7F: the unit,
// or 0 where the code is no character (GbkUnicodeTable_posix.cpp, generated).
extern const char16_t kGbkUnits[kGbkCells];

// The unit of a two-byte code, 0 when the bytes are no character.
char16_t GbkPairToUnit(uint8_t lead, uint8_t trail);
// The GBK bytes of a unit other than ASCII: lead byte in the low 8 bits, trail byte in the
// high 8 (0 for the euro sign's one byte); 0 when GBK lacks the unit.
uint16_t UnitToGbkBytes(char16_t unit);

// The code-page backend's GBK conversions, with its rules: a byte that starts no character
// and a unit GBK lacks become '?', and the conversion stops where the next character would
// not fit.
int DecodeGbkToUtf16(const char* bytes, int count, char16_t* out, int outUnits);
int EncodeUtf16ToGbk(const char16_t* units, int count, char* out, int outBytes);
