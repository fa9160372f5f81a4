// The engine as the fuzz targets run it: a host that drops what would be shown and keeps
// the keys held down, and the input options taken from bits of the fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "../query/QueryHost.h"
#include "ImeSettings.h"

class FuzzHost : public QueryHost {
  public:
    using QueryHost::QueryHost;
    bool IsKeyHeld(int vk) override { return heldKeys.count(vk) != 0; }

    std::set<int> heldKeys;
};

// Bytes of fuzz input that SetFuzzOptions reads.
constexpr size_t kFuzzOptionBytes = 4;

// The options a user changes without a reload (spelling, fuzzy pairs, ShuangPin, paging,
// punctuation, output form) from the four bytes at options. The rest stay at their defaults.
void SetFuzzOptions(const uint8_t* options, ImeSettings& settings);
// Also the options that are read while the engine loads (candidate order, forecast).
void SetFuzzLoadOptions(const uint8_t* options, ImeSettings& settings);

class CChnChars;

// One key message as the server hands it on, from two bytes of fuzz input: flags bits 0-1
// the message (key down, key up, key down with Alt, Alt released), bits 2-4 Shift, Ctrl and
// Alt held while it comes, bit 5 an extended key, bit 6 only a test whether the symbol pane
// takes it; vk the virtual key.
void SendFuzzKeyMessage(CChnChars& engine, FuzzHost& host, uint8_t flags, uint8_t vk);
// Types the text (a to z, 0 to 9, blank for Space) as plain key presses.
void TypeFuzzKeys(CChnChars& engine, FuzzHost& host, const char* text);
