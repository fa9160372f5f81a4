// The exchange file's numbers as they stand during one phase of a key: the section is read
// once, at the first question, and answers the later ones until Forget (the caller is about
// to send the server a message, after which the file may hold other values).
#pragma once

#include <cstdint>
#include <string>

#include "ExchangeSection.h"

// Section "IME" of the exchange file at `path` (not empty), never taken in the middle of a
// rewrite (ExchangeFileAccess_win.h).
ExchangeSection ReadExchangeSection(const std::string& path);

class ExchangeSnapshot {
  public:
    // A null or empty path answers every question with its fallback (the profile functions
    // would read win.ini instead).
    explicit ExchangeSnapshot(const char* path) : m_path(path != nullptr ? path : "") {}

    int Int(const char* key, int fallback);
    void Forget() { m_isRead = false; }

  private:
    std::string m_path;
    bool m_isRead = false;
    ExchangeSection m_section;
};

// The exchange file for the text service's calls of one keystroke. The framework's test call
// reads it; the handler call of the same keystroke, which follows at once, and the send plan
// take the same values instead of reading the file again. Every message to the server drops
// them (the server writes the file before it answers), and so does the end of the handler
// call: the next keystroke reads afresh.
class KeystrokeExchange {
  public:
    // The test call of a keystroke: values read before are dropped.
    void BeginTest(const char* path, uint32_t vk, uint32_t keyData, bool isKeyDown);
    // A key the test call did not eat gets no handler call: its values are dropped.
    void EndTest(bool eaten);
    // The handler call: the test call's values serve it when it was this keystroke's (an
    // application may skip or repeat the test call).
    void BeginHandler(const char* path, uint32_t vk, uint32_t keyData, bool isKeyDown);
    void EndHandler();
    // The values of the call in hand (read at the first question).
    ExchangeSnapshot& Values() { return m_values; }

  private:
    struct Identity {
        uint32_t vk = 0;
        uint32_t keyData = 0;
        bool isKeyDown = false;
        bool operator==(const Identity&) const = default;
    };

    ExchangeSnapshot m_values{nullptr};
    Identity m_tested;
    bool m_isTested = false;
};
