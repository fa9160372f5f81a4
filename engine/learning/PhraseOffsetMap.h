// Phrase offsets of another copy of the phrase texts taken over into ours: both copies start
// with the same phrases (the shipped ones and what both saw saved) and part where each
// appended what it learned, so an offset in the shared start means the same phrase in both,
// and a later one is found by its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

class PhraseOffsetMap {
  public:
    // Both texts must outlive the map.
    PhraseOffsetMap(const uint8_t* theirs, size_t theirSize, const uint8_t* ours, size_t ourSize);

    // Our offset of the phrase that starts at theirOffset in their texts; false when their
    // offset is not a phrase start or our texts lack that phrase.
    bool Map(uint32_t theirOffset, uint32_t& ourOffset) const;

  private:
    const uint8_t* m_theirs;
    size_t m_theirSize;
    // Phrases that start below this offset are the same in both texts.
    size_t m_shared = 0;
    std::unordered_map<std::string_view, uint32_t> m_ourLaterPhrases;
};
