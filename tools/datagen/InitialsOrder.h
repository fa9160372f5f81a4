// The order of the phrases under their initials ("zg" for 中国), apart from their order under
// full keys.
//
// Under full pinyin the syllables keep a key's phrases few; two initials gather a thousand,
// and among them the corpus and the chat-derived pinyin dictionary count many free
// combinations as texts of their own (就有, 都没, 们的, 和他): frequent, but not what a
// person who types two initials is after, and they push words of like weight off the
// first page. So under initials a phrase's typing weight is scaled by what the dictionaries
// say of it as a word:
// - listed as a word by CC-CEDICT: x1.35; a word of the pinyin dictionary: x0.74 (its list
//   holds many chat texts; a word of both keeps its weight);
// - a name by CC-CEDICT's spelling (capitalised pinyin: 智利, 丹麦, 长城): x2.0;
// - the glosses of its CC-CEDICT entries, g of them: x(1 + g)^0.4 (a word with many senses is
//   one people reach for in many contexts);
// - met in the technical texts at all: x1.35.
// The five factors were fitted together (coordinate search on the factors' logarithms) on the
// odd lines of the word tables scripts/check-data rates, the even lines held out; the 50
// everyday words had to stay on their first page. Measured and left out for what they gave
// on the fitting half, or for losing on the held-out one: a graded proficiency vocabulary and a
// segmenter's word list (both lift the common words above the missed ones more than the
// missed ones), how many longer CC-CEDICT entries or idioms hold a word, whether both its
// characters are common, and its weight as a whole text against its weight inside longer
// ones. Under full keys nothing changes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "CedictWords.h"
#include "ContentModel.h"
#include "FrequencyLevels.h"
#include "PhraseReadings.h"

namespace zlt::datagen {

// What the phrase's initials order weighs besides its typing weight.
struct InitialsSignals {
    const ListedWords& lexicon;    // CC-CEDICT's words
    const KnownWords& known;       // the pinyin dictionary's words
    const CedictWordMarks& marks;  // CC-CEDICT's glosses and names
    const std::unordered_map<std::u32string, std::uint64_t>& technical;  // technical weight
};

// Sets each phrase's initialsLevel (on `scale`) and initialsRank (0 for the heaviest under
// initials; ties keep the phrases' order) from its weight scaled as above. Returns how many
// texts were weighed less than their typing weight.
std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases,
                               const InitialsSignals& signals,
                               const FrequencyScale& scale);

}  // namespace zlt::datagen
