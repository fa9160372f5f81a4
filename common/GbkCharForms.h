// The two 16-bit forms of one two-byte character, kept as distinct types so that a value
// of one form cannot be passed where the other is expected:
//   GbkCode    - lead byte high (lead * 256 + trail): code tables, the Big5 conversion;
//   GbkPairKey - the two bytes as they lie in the text read little-endian, lead byte low
//                (lead + trail * 256): character maps, punctuation and numeral tests.
// Big5Code is a Big5 character in the code form.
#pragma once

#include <cstdint>

enum class GbkCode : uint16_t {};
enum class GbkPairKey : uint16_t {};
enum class Big5Code : uint16_t {};

constexpr GbkCode MakeGbkCode(uint8_t lead, uint8_t trail) {
    return static_cast<GbkCode>(lead << 8 | trail);
}
constexpr GbkPairKey MakeGbkPairKey(uint8_t lead, uint8_t trail) {
    return static_cast<GbkPairKey>(trail << 8 | lead);
}
constexpr Big5Code MakeBig5Code(uint8_t lead, uint8_t trail) {
    return static_cast<Big5Code>(lead << 8 | trail);
}

constexpr uint16_t ValueOf(GbkCode code) {
    return static_cast<uint16_t>(code);
}
constexpr uint16_t ValueOf(GbkPairKey key) {
    return static_cast<uint16_t>(key);
}
constexpr uint16_t ValueOf(Big5Code code) {
    return static_cast<uint16_t>(code);
}

constexpr uint8_t LeadByte(GbkCode code) {
    return static_cast<uint8_t>(ValueOf(code) >> 8);
}
constexpr uint8_t TrailByte(GbkCode code) {
    return static_cast<uint8_t>(ValueOf(code) & 0xFF);
}
constexpr uint8_t LeadByte(GbkPairKey key) {
    return static_cast<uint8_t>(ValueOf(key) & 0xFF);
}
constexpr uint8_t TrailByte(GbkPairKey key) {
    return static_cast<uint8_t>(ValueOf(key) >> 8);
}
constexpr uint8_t LeadByte(Big5Code code) {
    return static_cast<uint8_t>(ValueOf(code) >> 8);
}
constexpr uint8_t TrailByte(Big5Code code) {
    return static_cast<uint8_t>(ValueOf(code) & 0xFF);
}

constexpr GbkPairKey ToPairKey(GbkCode code) {
    return MakeGbkPairKey(LeadByte(code), TrailByte(code));
}
constexpr GbkCode ToCode(GbkPairKey key) {
    return MakeGbkCode(LeadByte(key), TrailByte(key));
}

// The character whose two bytes start at text.
inline GbkCode ReadGbkCode(const char* text) {
    return MakeGbkCode(static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[1]));
}
inline GbkPairKey ReadGbkPairKey(const char* text) {
    return MakeGbkPairKey(static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[1]));
}
