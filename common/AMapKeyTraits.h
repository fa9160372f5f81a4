// Hashing and equality of map keys, shared by the untyped maps and AMap. Numeric keys
// (16-bit codes, 32-bit values and the character forms of GbkCharForms.h) hash by their low
// byte, except GbkPairKey, which hashes by its whole value. String keys hash every byte up to the NUL, taken as signed, in h = h * 33 + byte
// (wrapping in 32 bits), and are equal when they have the same byte length and bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "AString.h"
#include "GbkCharForms.h"

inline uint32_t HashMapKeyText(const char* text) {
    uint32_t h = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    }
    return h;
}

inline bool MapKeyEquals(const AString& key, const char* text, size_t textLength) {
    return static_cast<size_t>(key.GetByteLength()) == textLength &&
           std::memcmp(key.GetString(), text, textLength) == 0;
}

template <typename KEY, typename = void>
struct AMapKeyTraits;

template <typename KEY>
struct AMapKeyTraits<KEY, std::enable_if_t<std::is_integral_v<KEY> || std::is_enum_v<KEY>>> {
    static constexpr bool kIsStringKey = false;
    static uint32_t Hash(KEY key) { return static_cast<uint32_t>(key) & 0xFFu; }
    static bool Equal(KEY a, KEY b) { return a == b; }
};

// The low byte of a pair key is the lead byte, shared by a whole row of up to 190
// characters: the character maps, far larger than the default table, chain by the full key.
template <>
struct AMapKeyTraits<GbkPairKey> {
    static constexpr bool kIsStringKey = false;
    static uint32_t Hash(GbkPairKey key) { return ValueOf(key); }
    static bool Equal(GbkPairKey a, GbkPairKey b) { return a == b; }
};

template <>
struct AMapKeyTraits<AString> {
    static constexpr bool kIsStringKey = true;
    static uint32_t Hash(const AString& key) { return HashMapKeyText(key.GetString()); }
    static bool Equal(const AString& a, const AString& b) {
        return MapKeyEquals(a, b.GetString(), static_cast<size_t>(b.GetByteLength()));
    }
};
