// The exchange file's section "IME" as one read of the whole section gives it: each line
// "key=value" closed by a NUL. The text service asks for two or three numbers at each phase
// of a key; one read of the section answers them all, where one profile read per number
// would open and check the file each time.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class ExchangeSection {
  public:
    // `size` bytes of section data (lines closed by NULs; a double NUL or the size ends it).
    static ExchangeSection Parse(const char* data, size_t size);

    // The number a profile read of `key` gives: the key compared without regard to ASCII
    // letter case, blanks around key and value ignored, the first line of a key counting;
    // `fallback` when the key is missing or its value empty; otherwise the value read as the
    // profile functions read a number (0 when it starts with no digit).
    int Int(const char* key, int fallback) const;
    bool Has(const char* key) const;

  private:
    std::vector<std::pair<std::string, std::string>> m_values;
};
