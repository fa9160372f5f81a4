// Virtual-key codes (the system's numbers) that the engine, the server and the text service
// decide on, written once here. Plain numbers so that the portable code builds without the
// Windows headers.
#pragma once

namespace Vk {
constexpr int MiddleButton = 0x04;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // either Alt key
constexpr int Pause = 0x13;
constexpr int Capital = 0x14;  // Caps Lock
constexpr int Escape = 0x1B;
// Never typed on a keyboard: injected as a marker by the server and the text service.
constexpr int Accept = 0x1E;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;  // PgUp
constexpr int Next = 0x22;   // PgDn
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int LeftWin = 0x5B;
constexpr int RightWin = 0x5C;
constexpr int Apps = 0x5D;
constexpr int Numpad0 = 0x60;
constexpr int Numpad9 = 0x69;
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;
constexpr int F3 = 0x72;
constexpr int F6 = 0x75;
constexpr int F8 = 0x77;
constexpr int F9 = 0x78;
constexpr int F10 = 0x79;
constexpr int F11 = 0x7A;
constexpr int F12 = 0x7B;
constexpr int NumLock = 0x90;
constexpr int ScrollLock = 0x91;
constexpr int OemSemicolon = 0xBA;  // ';'
constexpr int OemPlus = 0xBB;       // '='
constexpr int OemComma = 0xBC;
constexpr int OemMinus = 0xBD;
constexpr int OemPeriod = 0xBE;
constexpr int OemSlash = 0xBF;
constexpr int OemGrave = 0xC0;         // '`'
constexpr int OemOpenBracket = 0xDB;   // '['
constexpr int OemBackslash = 0xDC;
constexpr int OemCloseBracket = 0xDD;  // ']'
constexpr int OemQuote = 0xDE;         // '\''
}  // namespace Vk
