// Filling and clearing the forecast capture slots.
#include "ForecastCapture.h"

#include <cstring>

bool CaptureSlot::Store(const char* bytes, int length, uint8_t type, uint16_t wordNumber) {
    // Lengths from 0 to kCaptureTextBytes - 1 (86) fit, leaving a byte for the NUL.
    if (length < 0 || length >= kCaptureTextBytes) {
        return false;
    }
    std::memcpy(text, bytes, static_cast<size_t>(length));
    text[length] = 0;
    ruleType = type;
    number = wordNumber;
    return true;
}

void CaptureSlots::Clear() {
    // Zeroing sets each ruleType to 0, so every slot reads as empty.
    std::memset(slot, 0, sizeof(slot));
}
