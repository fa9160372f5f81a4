// Typing into the engine as a person types: named keys go to the key dispatch the way the
// server hands them on, and the text the application would hold is rebuilt from what the
// engine writes to the exchange file and the keys it injects, the way the text service
// reads them. A script is a table of lines: keys typed, the application's text after them,
// the first candidates on display.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "FakeEngineHost.h"
#include "OemKeys.h"
#include "SearchFixture.h"
#include "ServerProtocol.h"
#include "VirtualKeys.h"

struct NamedKey {
    const char* name;
    int vk;
};

inline constexpr NamedKey kNamedKeys[] = {
    {"Space", 0x20}, {"Back", 0x08},  {"Esc", 0x1B},   {"Enter", 0x0D}, {"Tab", 0x09},
    {"Del", 0x2E},   {"Ins", 0x2D},   {"Left", 0x25},  {"Right", 0x27}, {"Up", 0x26},
    {"Down", 0x28},  {"Home", 0x24},  {"End", 0x23},   {"PgUp", 0x21},  {"PgDn", 0x22},
    {"Caps", 0x14},  {"LShift", 0x10}, {"RShift", 0x10}, {"F1", 0x70},  {"F5", 0x74},
    {"F6", 0x75},    {"F7", 0x76},    {"F8", 0x77},    {"F9", 0x78},
    {"Num1", 0x61},  {"Num3", 0x63},  {"Num9", 0x69}, {"Num*", 0x6A},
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
    KeyScript(CChnChars& engine, FakeEngineHost& host) : m_engine(engine), m_host(host) {}

    // Types the keys; returns the dispatcher's answer to the last.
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
    std::string Text() const { return Utf8Of(AString(m_document.c_str())); }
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

    void ClearText() { m_document.clear(); }

  private:
    static constexpr int kAltReleased = 1;
    static constexpr int kAltChord = 2;
    static constexpr int kKeyDown = 3;
    static constexpr int kKeyUp = 4;
    static constexpr intptr_t kAltScan = intptr_t{0x38} << 16;
    static constexpr intptr_t kExtendedKey = intptr_t{1} << 24;
    static constexpr intptr_t kAltInData = intptr_t{1} << 29;

    int TypeOne(const std::string& token) {
        if (token == "RAlt" || token == "LAlt") {
            AltDown(token == "LAlt");
            return AltUp();
        }
        if (token == "Ctrl") {
            Message(kKeyDown, Vk::Control, 0, true);
            return Message(kKeyUp, Vk::Control, 0, true);
        }
        const Press press = ParsePress(token);
        const intptr_t data = intptr_t{press.keyFlags} << 16;
        int answer = 0;
        if (press.shift) m_host.heldKeys.insert(Vk::Shift);
        if (press.alt || press.leftAlt) {
            if (press.ctrl) m_host.heldKeys.insert(Vk::Control);
            AltDown(press.leftAlt);
            // A chord is asked of the server; the text service reads nothing back after it.
            answer = Message(kAltChord, press.vk, data | kAltInData, false);
            AltUp();
            m_host.heldKeys.erase(Vk::Control);
        } else if (press.ctrl) {
            Message(kKeyDown, Vk::Control, 0, true);
            m_host.heldKeys.insert(Vk::Control);
            answer = Message(kKeyDown, press.vk, data, false);
            m_host.heldKeys.erase(Vk::Control);
            Message(kKeyUp, Vk::Control, 0, true);
        } else {
            answer = Message(kKeyDown, press.vk, data, true);
        }
        m_host.heldKeys.erase(Vk::Shift);
        return answer;
    }

    void AltDown(bool left) {
        m_host.heldKeys.insert(Vk::Menu);
        Message(kAltChord, Vk::Menu, kAltScan | kAltInData | (left ? 0 : kExtendedKey), true);
    }
    int AltUp() {
        m_host.heldKeys.erase(Vk::Menu);
        return Message(kAltReleased, Vk::Menu, kAltScan, true);
    }

    // One key message; a forwarded key has the text service read "Emit" when it returns.
    // Then the keys the server injected meanwhile arrive, in order.
    int Message(int kind, int vk, intptr_t data, bool forwarded) {
        const size_t first = m_host.calls.size();
        const int answer = m_engine.ProcessKeyEvent(kind, vk, data, 0);
        std::vector<std::string> injected;
        for (size_t i = first; i < m_host.calls.size(); ++i) {
            const std::string& call = m_host.calls[i];
            if (call == "WriteImeEmit(1)") {
                m_emit = true;
            } else if (call == "WriteImeEmit(0)") {
                m_emit = false;
            } else if (call.rfind("WriteImeStr(", 0) == 0) {
                m_str = call.substr(12, call.size() - 13);
            } else if (call.rfind("SendKeyInput(", 0) == 0) {
                injected.push_back(call.substr(13, call.size() - 14));
            }
        }
        if (forwarded && m_emit) {
            Insert(m_str);
        }
        for (const std::string& key : injected) {
            Inject(key);
        }
        return answer;
    }

    void Insert(const std::string& text) {
        m_document += text;
        m_lastInserted = text;
        m_emit = false;
    }

    void Inject(const std::string& key) {
        int vk = 0;
        int scan = 0;
        std::sscanf(key.c_str(), "%d,%d", &vk, &scan);
        if (vk == Vk::Back) {
            // One character: two bytes for a GBK character, one for any other byte.
            size_t last = 0;
            for (size_t at = 0; at < m_document.size();) {
                last = at;
                at += static_cast<unsigned char>(m_document[at]) >= 0x81 ? 2 : 1;
            }
            m_document.resize(last);
        } else if (vk == static_cast<int>(kMarkerVirtualKey) &&
                   (scan == static_cast<int>(SCAN_FETCH_RESULT) ||
                    scan == static_cast<int>(SCAN_FETCH_FORECAST))) {
            Insert(m_str);
        } else if (vk == static_cast<int>(kMarkerVirtualKey) &&
                   scan == static_cast<int>(SCAN_REINSERT)) {
            Insert(m_lastInserted);
        }
    }

    CChnChars& m_engine;
    FakeEngineHost& m_host;
    std::string m_document;  // GBK
    std::string m_str;
    std::string m_lastInserted;
    bool m_emit = false;
};
