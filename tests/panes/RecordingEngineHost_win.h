// The server's engine host with the two ways out of the process replaced by records: the text
// the engine emits (instead of the exchange file) and the keys it injects (instead of the
// desktop's input queue).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ServerEngineHost_win.h"

struct InjectedKey {
    int vk;
    int scan;
    uint32_t flags;
    bool operator==(const InjectedKey&) const = default;
};

class RecordingEngineHost : public ServerEngineHost {
  public:
    void SendKeyInput(int vk, int scan, uint32_t flags) override {
        injected.push_back({vk, scan, flags});
    }
    void WriteImeEmit(int) override {}
    void WriteImeStr(const char* text, int length) override { emitted.emplace_back(text, length); }
    void Clear() {
        injected.clear();
        emitted.clear();
    }
    std::vector<InjectedKey> injected;
    std::vector<std::string> emitted;
};
