// One shared string per distinct text. The character tables repeat a few hundred pinyin
// spellings across some 28,000 readings; handing out shared copies of one string each makes
// a load cost one allocation per spelling instead of one per reading.
#pragma once

#include <string_view>
#include <unordered_map>

#include "AString.h"

class SharedTextPool {
  public:
    // A string with the text, sharing its block with every other one handed out for it.
    const AString& Get(std::string_view text);

  private:
    // Keys view the text of the strings they map to, which lives as long as the pool.
    std::unordered_map<std::string_view, AString> m_strings;
};
