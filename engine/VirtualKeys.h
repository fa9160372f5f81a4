// Virtual-key codes the engine decides on, as plain numbers so the engine builds without the
// Windows headers. The key processing and the insert-point moves share them.
#pragma once

namespace EngineVk {
constexpr int Control = 0x11;
// Never typed on a keyboard: injected as a marker for the text service.
constexpr int Accept = 0x1E;
constexpr int Prior = 0x21;  // PgUp
constexpr int Next = 0x22;   // PgDn
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Delete = 0x2E;
}  // namespace EngineVk
