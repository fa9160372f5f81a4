// The capture slots of forecast matching: one per capture letter E, M, N, P, X, Y, Z. Matching
// copies and restores all seven as one block when it backtracks, so they are plain data.
#pragma once

#include <cstdint>

constexpr int kCaptureSlotCount = 7;
// Captured text with its NUL; a longer stretch does not fit a slot.
constexpr int kCaptureTextBytes = 87;

struct CaptureSlot {
    char text[kCaptureTextBytes];
    uint8_t ruleType;  // the type of the rule that captured; 0: the slot is empty
    uint16_t number;   // the alternative or word number captured

    bool IsFilled() const { return ruleType != 0; }
    // false (slot unchanged) when the text does not fit.
    bool Store(const char* bytes, int length, uint8_t type, uint16_t wordNumber);
};

struct CaptureSlots {
    CaptureSlot slot[kCaptureSlotCount];

    CaptureSlots() { Clear(); }
    void Clear();
};
