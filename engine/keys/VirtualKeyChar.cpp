// The character of a virtual key on the US layout, unshifted or shifted. The engine decides
// on these characters itself, so the layout the user has active never changes what a key
// types into the pinyin.
#include "ChnChars.h"
#include "OemKeys.h"
#include "VirtualKeys.h"

namespace {

// The characters of the OEM keys, in the order of OemKeyTable, unshifted and shifted.
constexpr char kOemPlainChars[kOemKeyCount + 1] = "`-=[];',./\\";
constexpr char kOemShiftedChars[kOemKeyCount + 1] = "~_+{}:\"<>?|";
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct KeyChar {
    int vk;
    char ch;
};

// Keys whose character is a control character or a keypad operator.
constexpr KeyChar kOtherKeyChars[] = {
    {Vk::Back, '\b'},      {Vk::Tab, '\t'},     {Vk::Return, '\r'},
    {Vk::Escape, '\x1B'},  {Vk::Space, ' '},    {Vk::Multiply, '*'},
    {Vk::Add, '+'},        {Vk::Subtract, '-'}, {Vk::Decimal, '.'},
    {Vk::Divide, '/'},
};

bool IsKeypadVk(int vk) {
    return vk >= Vk::Numpad0 && vk <= Vk::Divide;
}

// The key's unshifted character as the keyboard map gives it: letters upper case.
char UnshiftedChar(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return static_cast<char>(vk);
    }
    if (vk >= Vk::Numpad0 && vk <= Vk::Numpad9) {
        return static_cast<char>('0' + vk - Vk::Numpad0);
    }
    for (int i = 0; i < kOemKeyCount; ++i) {
        if (OemKeyVk(i) == vk) {
            return kOemPlainChars[i];
        }
    }
    for (const KeyChar& key : kOtherKeyChars) {
        if (key.vk == vk) {
            return key.ch;
        }
    }
    return '\0';
}

char ShiftedChar(char c) {
    if (c >= '0' && c <= '9') {
        return kShiftedDigits[c - '0'];
    }
    for (int i = 0; i < kOemKeyCount; ++i) {
        if (kOemPlainChars[i] == c) {
            return kOemShiftedChars[i];
        }
    }
    return c;
}

}  // namespace

int CChnChars::VirtualKeyToChar(int vk, int lower, int) {
    const char c = UnshiftedChar(vk);
    if (lower) {
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
    // The keypad types the same character with Shift.
    return IsKeypadVk(vk) ? c : ShiftedChar(c);
}
