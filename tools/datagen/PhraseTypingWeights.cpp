// Typing weights of the phrases: the corpus weight plus a bounded share of the compounds.
//
// Why this form. The pinyin dictionary's word weights carry no typing signal of their own:
// for 47,936 of its 47,953 words they are the corpus weight less 500 to 900 (长城 3,065 in the
// corpus, 2,238 there; 此次 8,411 and 7,592), and the two order a random pair of words alike
// 95 times in 100, so a blend of the two, normalised or by the larger rank, leaves the ranking
// as it is (长城 is twelfth under "cc" by either). What the corpus misses is the use of a
// word inside the compounds its segmentation kept whole: 长城 3,065 alone, 3,835 more inside
// longer texts. Counting those (the rule the character frequencies follow) needs care:
// - Only dictionary words gain. Corpus fragments gain most from containment (州市 has weight
//   1 but sits in 50,238 of 广州市 and the like; 有没 23,488) and the dictionary has none of
//   them.
// - Half of L: the phrase dictionary also offers the compound itself, so only part of its
//   uses are typed through the word.
// - At most half of w: the gain never exceeds 1.5 times the corpus weight, so a word passes
//   only words at most 1.5 times as frequent alone and the corpus order stays the backbone.
//   Uncapped, words of many compounds jump far (主义 3,195 alone, 136,328 with them).
// - A text that no dictionary lists keeps half its weight. The corpus keeps whole many
//   stretches that are no words (我发了, 炸的, 版下载, names met in one story); under a
//   shared key they crowd out real words of like weight, most of all under initials, where a
//   key gathers hundreds of texts. Halving keeps such a text ahead of words it outweighs
//   more than twice, so a real but unlisted term (a new name, a technical compound) still
//   comes up; a text is never halved for being short or rare, only for being no listed word.
// On the 188 initials keys of the 300 most frequent two-character words this changes the
// first candidate of 8 keys, each between words of like weight (城市/测试, 网络/为了), and
// the first candidate of none of their 299 full-pinyin keys; 长城 rises from 12th to 8th
// under "cc".
#include "PhraseTypingWeights.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zlt::datagen {
namespace {

constexpr std::size_t kMinWordChars = 2;
// A corpus text that no dictionary lists keeps this fraction (1/n) of its weight.
constexpr std::uint64_t kUnlistedTextDivisor = 2;

// Per dictionary word, the summed weight of the longer corpus texts holding it (once per
// text). Views into the words' keys spare a string per looked-up piece.
std::unordered_map<std::u32string_view, std::uint64_t> CompoundWeights(
    const TextWeights& corpus, const ReadingSources& dictionaries) {
    std::unordered_set<std::u32string_view> words;
    for (const auto& [word, entry] : dictionaries.known.words)
        words.insert(word);
    for (const auto& [word, readings] : dictionaries.listed)
        words.insert(word);
    std::unordered_map<std::u32string_view, std::uint64_t> compounds;
    std::unordered_set<std::u32string_view> seen;
    for (const auto& [text, weight] : corpus) {
        if (text.size() <= kMinWordChars || weight == 0)
            continue;
        seen.clear();
        std::u32string_view view = text;
        std::size_t longest = std::min(dictionaries.longest, text.size() - 1);
        for (std::size_t start = 0; start + kMinWordChars <= text.size(); ++start) {
            for (std::size_t length = kMinWordChars;
                 length <= longest && start + length <= text.size(); ++length) {
                auto word = words.find(view.substr(start, length));
                if (word != words.end() && seen.insert(*word).second)
                    compounds[*word] += weight;
            }
        }
    }
    return compounds;
}

bool IsDictionaryWord(const std::u32string& text, const ReadingSources& dictionaries) {
    return dictionaries.known.words.count(text) != 0 || dictionaries.listed.count(text) != 0;
}

}  // namespace

std::uint64_t MedianWeight(const TextWeights& corpus) {
    std::vector<std::uint64_t> weights;
    for (const auto& [text, weight] : corpus) {
        if (text.size() >= kMinWordChars)
            weights.push_back(weight);
    }
    if (weights.empty())
        return 0;
    auto middle = weights.begin() + static_cast<std::ptrdiff_t>(weights.size() / 2);
    std::nth_element(weights.begin(), middle, weights.end());
    return *middle;
}

TypingWeights TypingWeightsOf(const TextWeights& corpus, const ReadingSources& words) {
    std::unordered_map<std::u32string_view, std::uint64_t> compounds = CompoundWeights(corpus, words);
    TypingWeights typed{corpus, {}, {}};
    for (const auto& [word, inCompounds] : compounds) {
        auto found = typed.corpus.find(std::u32string(word));
        if (found != typed.corpus.end())
            found->second += std::min(inCompounds, found->second) / 2;
    }
    for (auto& [text, weight] : typed.corpus) {
        if (text.size() >= kMinWordChars && !IsDictionaryWord(text, words))
            weight /= kUnlistedTextDivisor;
    }
    const std::uint64_t cap = MedianWeight(corpus);
    for (const auto& [word, readings] : words.listed) {
        if (corpus.count(word) != 0 || words.known.words.count(word) != 0)
            continue;
        auto inCompounds = compounds.find(word);
        typed.listedOnly[word] =
            inCompounds == compounds.end() ? 0 : std::min(inCompounds->second / 2, cap);
    }
    return typed;
}

}  // namespace zlt::datagen
