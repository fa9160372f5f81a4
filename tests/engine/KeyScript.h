// Typing as a person types: named keys go through the whole key path (the text service's
// filter, the bar's key path and the engine, KeyPathHarness), presses and releases in both of
// the framework's phases, and the application's text is what the text service inserted. A
// script is a table of lines: keys typed, the application's text after them, the first
// candidates on display.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "FakeEngineHost.h"
#include "KeyPathHarness.h"
#include "OemKeys.h"
#include "SearchFixture.h"
#include "ServerProtocol.h"
#include "VirtualKeys.h"

struct NamedKey {
    const char* name;
    int vk;
};

inline constexpr NamedKey kNamedKeys[] = {
    {"Space", 0x20}, {"Back", 0x08},   {"Esc", 0x1B},    {"Enter", 0x0D}, {"Tab", 0x09},
    {"Del", 0x2E},   {"Ins", 0x2D},    {"Left", 0x25},   {"Right", 0x27}, {"Up", 0x26},
    {"Down", 0x28},  {"Home", 0x24},   {"End", 0x23},    {"PgUp", 0x21},  {"PgDn", 0x22},
    {"Caps", 0x14},  {"LShift", 0x10}, {"RShift", 0x10}, {"F1", 0x70},    {"F5", 0x74},
    {"F6", 0x75},    {"F7", 0x76},     {"F8", 0x77},     {"F9", 0x78},    {"F12", 0x7B},
    {"Num1", 0x61},  {"Num3", 0x63},   {"Num9", 0x69},   {"Num*", 0x6A},
};

// The OEM punctuation keys by their character, in the order of the key table.
inline constexpr const char* kOemChars = "`-=[];',./\\";

struct Press {
    int vk = 0;
    int keyFlags = 0;
    bool shift = false;
    bool alt = false;      // right Alt held
    bool leftAlt = false;  // left Alt held
    bool ctrl = false;
};

// "a", "3", ",", "Space", "S+a" (Shift), "A+2" (right Alt), "L+e" (left Alt), "C+a" (Ctrl),
// "C+A+2" (Ctrl with right Alt), "LShift" ...
inline Press ParsePress(std::string token) {
    Press press;
    while (token.size() > 2 && token[1] == '+') {
        press.shift |= token[0] == 'S';
        press.alt |= token[0] == 'A';
        press.leftAlt |= token[0] == 'L';
        press.ctrl |= token[0] == 'C';
        token = token.substr(2);
    }
    if (token.size() == 1) {
        const char c = token[0];
        if (c >= 'a' && c <= 'z') {
            press.vk = c - 'a' + 'A';
        } else if (c >= '0' && c <= '9') {
            press.vk = c;
        } else {
            press.vk = OemKeyVk(static_cast<int>(std::string(kOemChars).find(c)));
        }
        return press;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (token == key.name) {
            press.vk = key.vk;
        }
    }
    EXPECT_NE(0, press.vk) << token;
    if (token == "LShift" || token == "RShift") {
        press.shift = true;
        press.keyFlags = token == "LShift" ? 0x2A : 0x36;
    }
    return press;
}

struct ScriptLine {
    const char* keys;     // space-separated key names; "RAlt", "LAlt" and "Ctrl" are taps
    const char* text;     // UTF-8: everything the application holds after the keys
    const char* shown;    // UTF-8: the first candidates on display, space-separated
};

class KeyScript {
  public:
    KeyScript(CChnChars& engine, FakeEngineHost& host) : m_host(host), m_path(engine, host) {}

    // Types the keys; returns the server's answer to the last (0 when the text service left
    // it to the application without asking).
    int Type(const std::string& keys) {
        std::istringstream tokens(keys);
        std::string token;
        int answer = -1;
        while (tokens >> token) {
            answer = TypeOne(token);
        }
        return answer;
    }

    // The application's text (UTF-8).
    std::string Text() { return m_path.Utf8Text(m_path.Focus()); }
    // The first candidates on display (UTF-8), space-separated.
    std::string Shown(int count = 3) const {
        std::string shown;
        const AStringArray& texts = m_host.paneTexts.texts;
        for (int i = 0; i < texts.GetSize() && i < count; ++i) {
            shown += (shown.empty() ? "" : " ") + Utf8Of(texts[i]);
        }
        return shown;
    }

    void Run(const std::vector<ScriptLine>& script) {
        for (const ScriptLine& line : script) {
            SCOPED_TRACE(line.keys);
            Type(line.keys);
            EXPECT_EQ(line.text, Text());
            if (line.shown != nullptr) {
                EXPECT_EQ(line.shown, Shown());
            }
        }
    }

    void ClearText() { m_path.ClearText(m_path.Focus()); }
    KeyPathHarness& Path() { return m_path; }

  private:
    int TypeOne(const std::string& token) {
        if (token == "RAlt" || token == "LAlt") {
            m_path.Tap(Vk::Menu, 0, token == "RAlt");
            return m_path.LastAnswer();
        }
        if (token == "Ctrl") {
            m_path.Tap(Vk::Control);
            return m_path.LastAnswer();
        }
        const Press press = ParsePress(token);
        const uint32_t scan = static_cast<uint32_t>(press.keyFlags);
        if (press.vk == Vk::Shift) {
            m_path.Tap(Vk::Shift, scan);  // LShift, RShift: the Shift key itself
            return m_path.LastPressAnswer();
        }
        // Shift, and Ctrl with Alt (AltGr), come as keys of their own: pressed before the key
        // and released after it, as the keyboard sends them.
        if (press.shift)
            m_path.Press(Vk::Shift);
        int answer = 0;
        if (press.alt || press.leftAlt) {
            if (press.ctrl)
                m_path.Press(Vk::Control);
            m_path.Press(Vk::Menu, 0, press.alt);
            m_path.Press(press.vk, scan);
            answer = m_path.LastPressAnswer();
            m_path.Release(press.vk, scan);
            m_path.Release(Vk::Menu, 0, press.alt);
            if (press.ctrl)
                m_path.Release(Vk::Control);
        } else if (press.ctrl) {
            m_path.Press(Vk::Control);
            m_path.Press(press.vk, scan);
            answer = m_path.LastPressAnswer();
            m_path.Release(press.vk, scan);
            m_path.Release(Vk::Control);
        } else {
            m_path.Press(press.vk, scan);
            answer = m_path.LastPressAnswer();
            m_path.Release(press.vk, scan);
        }
        if (press.shift)
            m_path.Release(Vk::Shift);
        return answer;
    }

    FakeEngineHost& m_host;
    KeyPathHarness m_path;
};
