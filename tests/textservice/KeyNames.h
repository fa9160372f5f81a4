// Keys written as text in the test tables: "A", "3", "F12", "Esc", "Home"...
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "KeyCodes.h"

inline uint32_t VkNamed(const std::string& name) {
    struct Named {
        const char* name;
        uint32_t vk;
    };
    static const Named kNames[] = {
        {"Back", Vk::Back},     {"Tab", Vk::Tab},     {"Enter", Vk::Return}, {"Shift", Vk::Shift},
        {"Ctrl", Vk::Control},  {"Alt", Vk::Menu},    {"Caps", Vk::Capital}, {"Esc", Vk::Escape},
        {"Accept", Vk::Accept}, {"Space", Vk::Space}, {"PgUp", Vk::Prior},   {"PgDn", Vk::Next},
        {"End", Vk::End},       {"Home", Vk::Home},   {"Left", Vk::Left},    {"Up", Vk::Up},
        {"Right", Vk::Right},   {"Down", Vk::Down},   {"Del", Vk::Delete},
    };
    for (const Named& n : kNames) {
        if (name == n.name) {
            return n.vk;
        }
    }
    if (name.size() > 1 && name[0] == 'F') {
        return Vk::F1 + static_cast<uint32_t>(std::stoi(name.substr(1)) - 1);
    }
    return name.size() == 1 ? static_cast<uint32_t>(name[0]) : 0;
}

// A key message's lParam with the given scan code and previous-state bit.
inline uint32_t KeyDataWith(uint32_t scan, bool wasDown = false) {
    return 1u | (scan << 16) | (wasDown ? (1u << 30) : 0u);
}
