// Reading the data word of a key message: its upper half carries the scan code and the
// state bits that the key history keeps.
#pragma once

#include <cstdint>

#include "EngineHost.h"
#include "KeyOutcomes.h"

// The extended-key bit of the data word: set for the right Alt, clear for the left.
constexpr uintptr_t kKeyDataExtended = uintptr_t{1} << 24;
constexpr int kKeyFlagsShift = 16;
constexpr uintptr_t kKeyFlagsMask = 0xFFFF;

// Bits 16 to 31 of the data word; the word is read unsigned so that the 32-bit build, where
// a set top bit makes it negative, gives the same flags.
inline int KeyMessageFlags(intptr_t data) {
    return static_cast<int>((static_cast<uintptr_t>(data) >> kKeyFlagsShift) & kKeyFlagsMask);
}

inline bool IsExtendedKeyData(intptr_t data) {
    return (static_cast<uintptr_t>(data) & kKeyDataExtended) != 0;
}

// No client window: a call that did not come with a key message.
constexpr FocusWindow kNoClientFocus = 0;
