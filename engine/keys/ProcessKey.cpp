// The handler of one typing or editing key in Chinese mode: the key is read once with its
// modifiers, an auto-repeat may be swallowed, then the preliminary rules route it and the
// main rules type, page, select or commit.
#include "ImeSettings.h"
#include "KeyPress.h"

int CChnChars::ProcessKey(int vk, FocusWindow focus, int keyFlags) {
    KeyPress key = ReadKeyPress(vk, focus, keyFlags);
    if (IsSwallowedRepeat(key)) {
        return kKeyUsed;
    }
    const int routed = ApplyPreliminaryRules(key);
    if (routed != kKeyToMainRules) {
        return routed;
    }
    const int handled = ApplyMainRules(key);
    return handled == kKeyToMainRules ? kKeyPassed : handled;
}

CChnChars::KeyPress CChnChars::ReadKeyPress(int vk, FocusWindow focus, int keyFlags) {
    KeyPress key;
    key.vk = vk;
    key.focus = focus;
    key.keyFlags = keyFlags;
    key.ctrl = m_host.IsKeyHeld(Vk::Control);
    key.shift = m_host.IsKeyHeld(Vk::Shift);
    key.alt = m_host.IsKeyHeld(Vk::Menu);
    key.nav = m_host.ClassifyNavKey(vk);
    key.ch = VirtualKeyToChar(vk, 1, 0);
    const bool isKeypadDigit = vk >= Vk::Numpad0 && vk <= Vk::Numpad9;
    if (isKeypadDigit && IsDigitVk(key.ch)) {
        key.vk = key.ch;  // the keypad digits select and type like the digit row
    }
    return key;
}

// A held key repeats: the repeats of a typing key would fill the input with one letter, so
// they are eaten; the editing keys, paging and chords repeat as they should.
bool CChnChars::IsSwallowedRepeat(const KeyPress& key) {
    if ((m_keyFlags & kKeyFlagWasDown) == 0 || key.vk != m_prevKey) {
        return false;
    }
    if (key.vk == Vk::Shift || key.vk == Vk::Capital) {
        return true;
    }
    const bool editingKey = key.vk == Vk::Space || key.vk == Vk::Back ||
                            key.vk == Vk::Return || key.vk == Vk::Delete;
    if (key.ctrl || key.shift || key.alt || key.nav != kNavNone || editingKey) {
        return false;
    }
    return !m_keys.IsEmpty() || key.IsLetter();
}

int CChnChars::CommitCharAndReset(FocusWindow focus, unsigned short gbkChar) {
    // The pair key holds the lead byte low, as the two bytes lie in the text.
    const char bytes[3] = {static_cast<char>(gbkChar & 0xFF), static_cast<char>(gbkChar >> 8),
                           '\0'};
    EmitText(focus, bytes, 2, m_settings[ImeIndex::FanTi]);
    ResetInput(1, 0, 1);
    return 1;
}

int CChnChars::OnInputModeChange(int, int, int) {
    return 0;
}
