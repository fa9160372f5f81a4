// The exchange file's numbers as they stand during one phase of a key: the section is read
// once, at the first question, and answers the later ones until Forget (the caller is about
// to send the server a message, after which the file may hold other values).
#pragma once

#include <string>

#include "ExchangeSection.h"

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
