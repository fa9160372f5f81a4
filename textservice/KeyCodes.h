// Marker scan codes and key-data fields that the key filter and the server link decide on; the
// virtual-key codes are link/'s VirtualKeys.h. Plain numbers so that the decisions build
// without the Windows headers.
#pragma once

#include <cstdint>

#include "ServerProtocol.h"
#include "VirtualKeys.h"

// Scan codes that mark keystrokes the service injects itself; the server's marks are in
// ServerProtocol.h. The real keyboard never produces them with the keys they ride on.
constexpr uint32_t SCAN_TONE_VOWEL = 0x77;
constexpr uint32_t SCAN_CAPS_FORCE = 0xAB;
// A Shift release with this scan code tells the service to clear the server's answer.
constexpr uint32_t SCAN_SHIFT_RESET = 0xBF;

// Bits 16 to 23 of a key message's lParam; the extended-key bit is not part of it.
constexpr uint32_t ScanCodeOf(uint32_t keyData) {
    return (keyData >> 16) & 0xFF;
}
// Bit 30: the key was already down before this message (an auto-repeat).
constexpr bool WasKeyDownBefore(uint32_t keyData) {
    return (keyData & (1u << 30)) != 0;
}
constexpr bool IsFunctionKey(uint32_t vk) {
    return vk >= Vk::F1 && vk <= Vk::F12;
}
