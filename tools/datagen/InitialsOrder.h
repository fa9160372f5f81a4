// The order of the phrases under their initials ("zg" for 中国), apart from their order under
// full keys.
//
// Under full pinyin the syllables keep a key's phrases few; two initials gather a thousand,
// and among them the corpus and the chat-derived pinyin dictionary count many free
// combinations and chat phrases as texts of their own (就有, 都没, 们的, 和他): frequent, but
// not what a person who types two initials is after, and they push words of like weight off
// the first page, most of all the words of software and settings and the names of places,
// which chat rarely uses. So under initials a phrase's typing weight is scaled by what the
// dictionaries and the technical texts say of it as a word:
// - an interface label (TechnicalTextCounts::Label) of f files: x(1 + f)^0.2, and x3.3 more
//   from two files on (禁用, 刷新, 全选, and the country names of the locale lists);
// - a name by CC-CEDICT's spelling (capitalised pinyin: 智利, 丹麦, 长城): x1.5;
// - listed as a word by CC-CEDICT: x1.1; otherwise, holding a character of grammar (的, 了,
//   我, 是, 就, 这, 不 and the like): x0.37, a free combination;
// - a word of the pinyin dictionary: x0.82 (its list holds many chat phrases);
// - met in the technical texts at all: x0.95 (their weight is already in the typing weight).
// The four phrases of each key heaviest by typing weight (a text CC-CEDICT does not list
// counting a quarter) keep the first places in that order, so the commonest words stay where
// people expect them (知道 first under "zd", though 自动 is a label); the factors order the
// rest. The factors were fitted together (coordinate search on their logarithms) on the odd
// lines of the word tables scripts/check-data rates, the even lines held out, with every one
// of the 50 everyday words kept on its first page. Measured and left out, for what they gave
// on the fitting half or for losing on the held-out one: a graded proficiency vocabulary and
// a segmenter's word list (both lift the common words above the missed ones more than the
// missed ones), how many longer CC-CEDICT entries or idioms hold a word, how many glosses
// CC-CEDICT gives it, whether both its characters are common, and its weight as a whole text
// against its weight inside longer ones. The price: words of everyday prose that are no labels
// and rank below the fourth place (医生, 艺术 under "ys") can fall to the second page when
// labels of like weight share their key. Under full keys nothing changes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ContentModel.h"
#include "FrequencyLevels.h"
#include "PhraseReadings.h"
#include "TechnicalTextCounts.h"

namespace zlt::datagen {

// What a phrase's initials order weighs besides its typing weight.
struct InitialsSignals {
    const ListedWords& lexicon;                       // CC-CEDICT's words
    const KnownWords& known;                          // the pinyin dictionary's words
    const std::unordered_set<std::u32string>& names;  // CC-CEDICT's names
    const std::unordered_map<std::u32string, std::uint64_t>& technicalWeights;
    const TechnicalTextCounts& technicalTexts;  // for the interface labels
};

// Sets each phrase's initialsLevel (on `scale`) and initialsRank (0 for the heaviest under
// initials; ties keep the phrases' order) from its weight scaled as above. Returns how many
// texts were weighed less than their typing weight.
std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases,
                               const InitialsSignals& signals,
                               const FrequencyScale& scale);

}  // namespace zlt::datagen
