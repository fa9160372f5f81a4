// Virtual-key codes, marker scan codes and key-data fields that the key filter and the server
// link decide on. Plain numbers so that the decisions build without the Windows headers.
#pragma once

#include <cstdint>

#include "ServerProtocol.h"

namespace Vk {
constexpr uint32_t Back = 0x08;
constexpr uint32_t Tab = 0x09;
constexpr uint32_t Return = 0x0D;
constexpr uint32_t Shift = 0x10;
constexpr uint32_t Control = 0x11;
constexpr uint32_t Menu = 0x12;  // Alt
constexpr uint32_t Capital = 0x14;
constexpr uint32_t Escape = 0x1B;
// Never typed on a keyboard: the server and the tone-vowel chord inject it as a marker.
constexpr uint32_t Accept = 0x1E;
constexpr uint32_t Space = 0x20;
constexpr uint32_t Prior = 0x21;
constexpr uint32_t Next = 0x22;
constexpr uint32_t End = 0x23;
constexpr uint32_t Home = 0x24;
constexpr uint32_t Left = 0x25;
constexpr uint32_t Up = 0x26;
constexpr uint32_t Right = 0x27;
constexpr uint32_t Down = 0x28;
constexpr uint32_t Delete = 0x2E;
constexpr uint32_t F1 = 0x70;
constexpr uint32_t F6 = 0x75;
constexpr uint32_t F12 = 0x7B;
}  // namespace Vk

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
