// Technical weights of the phrases.
//
// The counts of the technical texts and the corpus weights are on different scales (one
// counts strings in a few thousand interface and help files, the other word uses in a large
// mixed corpus), so raw numbers are never compared: a count is mapped onto the corpus weight
// of the same rank among the words both sources know.
#include "TechnicalTerms.h"

#include <algorithm>
#include <vector>

#include "PhraseTypingWeights.h"

namespace zlt::datagen {
namespace {

// Technical writing's share of what a person types, as a fraction. Chosen among 0, 1/8, 1/4,
// 1/2 and 1 on one half of the written words scripts/check-data rates (the other half held
// out): from 1/4 on, software words push everyday ones off the first page of their initials
// (长城 under "cc" behind 存储, 尺寸 and 出错), for one more word first in a hundred.
constexpr std::uint64_t kShareNumerator = 1;
constexpr std::uint64_t kShareDenominator = 8;
constexpr std::size_t kCompoundHalfChars = 2;
// A compound whose occurrences one and the same neighbouring character accompanies more often
// than this (in percent) is a piece of a longer word or a phrase cut in the middle (例如制表
// of 例如制表符, 据点缺失 of 数据点缺失), not a term of its own.
constexpr std::uint32_t kMaxNeighbourDominance = 50;
// A compound takes at least 1/n of the occurrences of its rarer word.
constexpr std::uint64_t kMinCompoundShareDenominator = 10;

bool IsDictionaryWord(const std::u32string& text, const ReadingSources& words) {
    return words.known.words.count(text) != 0 || words.listed.count(text) != 0;
}

bool Attested(const TechnicalCount& count) {
    return count.occurrences >= kMinTermOccurrences && count.files >= kMinTermFiles;
}

// A string of two words of two characters each, met often enough to be a term, and often
// enough beside each other rather than apart: it takes at least a tenth of the
// occurrences of its rarer word (鼠标光标, 页眉页脚; not 系统中的, 内容必须).
bool IsCompoundCandidate(const std::u32string& text, const TechnicalCount& inside,
                         const TechnicalTextCounts& counts, const ReadingSources& words) {
    if (text.size() != 2 * kCompoundHalfChars || !Attested(inside))
        return false;
    const std::u32string first = text.substr(0, kCompoundHalfChars);
    const std::u32string second = text.substr(kCompoundHalfChars);
    if (!IsDictionaryWord(first, words) || !IsDictionaryWord(second, words))
        return false;
    const std::uint32_t rarer =
        std::min(counts.Inside(first).occurrences, counts.Inside(second).occurrences);
    return std::uint64_t{inside.occurrences} * kMinCompoundShareDenominator >= rarer;
}

// Maps a technical count onto the corpus scale by rank.
class RankMapping {
public:
    void Add(std::uint32_t count, std::uint64_t weight) {
        m_counts.push_back(count);
        m_weights.push_back(weight);
    }
    void Finish() {
        std::sort(m_counts.begin(), m_counts.end());
        std::sort(m_weights.begin(), m_weights.end());
    }
    std::uint64_t WeightOf(std::uint32_t count) const {
        if (m_counts.empty())
            return 0;
        auto rank = std::upper_bound(m_counts.begin(), m_counts.end(), count) - m_counts.begin();
        return m_weights[static_cast<std::size_t>(std::max<std::ptrdiff_t>(rank - 1, 0))];
    }

private:
    std::vector<std::uint32_t> m_counts;
    std::vector<std::uint64_t> m_weights;
};

std::uint64_t Share(std::uint64_t weight) {
    return weight * kShareNumerator / kShareDenominator;
}

}  // namespace

TextWeights TechnicalWeightsOf(const TechnicalTextCounts& counts, const TextWeights& corpus,
                               const ReadingSources& words) {
    RankMapping mapping;
    std::vector<std::pair<std::u32string, std::uint32_t>> wordsMet;
    auto addWord = [&](const std::u32string& text) {
        const std::uint32_t occurrences = counts.Inside(text).occurrences;
        if (occurrences == 0)
            return;
        if (auto weight = corpus.find(text); weight != corpus.end())
            mapping.Add(occurrences, weight->second);
        wordsMet.emplace_back(text, occurrences);
    };
    for (const auto& [text, word] : words.known.words)
        addWord(text);
    for (const auto& [text, readings] : words.listed) {
        if (words.known.words.count(text) == 0)
            addWord(text);
    }
    mapping.Finish();

    // Only strings met often enough can be attested terms.
    std::vector<std::pair<std::u32string, std::uint32_t>> terms;
    std::vector<std::u32string> compounds;
    std::vector<std::uint32_t> compoundCounts;
    counts.ForEachString(kMinTermOccurrences, [&](std::u32string text, const TechnicalCount& count) {
        if (IsDictionaryWord(text, words))
            return;
        if (Attested(counts.Label(text))) {
            terms.emplace_back(std::move(text), count.occurrences);
        } else if (IsCompoundCandidate(text, count, counts, words)) {
            compounds.push_back(std::move(text));
            compoundCounts.push_back(count.occurrences);
        }
    });
    std::vector<std::uint32_t> dominance = counts.NeighbourDominance(compounds);
    for (std::size_t i = 0; i < compounds.size(); ++i) {
        if (dominance[i] <= kMaxNeighbourDominance)
            terms.emplace_back(std::move(compounds[i]), compoundCounts[i]);
    }

    const std::uint64_t cap = MedianWeight(corpus);
    TextWeights gains;
    for (auto& [text, occurrences] : wordsMet) {
        if (std::uint64_t gain = Share(mapping.WeightOf(occurrences)); gain > 0)
            gains.emplace(std::move(text), gain);
    }
    for (auto& [text, occurrences] : terms) {
        if (std::uint64_t gain = std::min(Share(mapping.WeightOf(occurrences)), cap); gain > 0)
            gains.emplace(std::move(text), gain);
    }
    return gains;
}

}  // namespace zlt::datagen
