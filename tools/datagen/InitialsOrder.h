// The order of the phrases under their initials ("zg" for 中国), apart from their order under
// full keys.
//
// Under full pinyin the syllables keep a key's phrases few; two initials gather a thousand,
// and among them the corpus and the chat-derived pinyin dictionary count many free
// combinations as texts of their own (就有, 都没, 们的, 和他): frequent, but not what a
// person who types two initials is after, and they push words of like weight off the
// first page. A lexicon lists words, not such combinations, so under initials a text that
// the listed words' dictionary lacks counts a fraction of its typing weight. Under full
// keys nothing changes.
#pragma once

#include <vector>

#include "ContentModel.h"
#include "FrequencyLevels.h"
#include "PhraseReadings.h"

namespace zlt::datagen {

// Sets each phrase's initialsLevel (on `scale`) and initialsRank (0 for the heaviest under
// initials; ties keep the phrases' order) from its weight, less for a text `lexicon` lacks.
// Returns how many texts were weighed less.
std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases, const ListedWords& lexicon,
                               const FrequencyScale& scale);

}  // namespace zlt::datagen
