// Phrase readings from known words, with a fewest-pieces cover as the fallback.
#include "PhraseReadings.h"

#include <algorithm>
#include <limits>

#include "PinyinSpelling.h"
#include "TextFields.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// Marks a prefix length that no cover has reached yet.
constexpr std::size_t kUnreached = std::numeric_limits<std::size_t>::max();

// Rejects the whole code when any syllable is not a table syllable, or when the syllable count
// differs from `charCount`. For example, "chang cheng" fits a two-character text. On failure
// `reading` may hold a partial result.
bool SplitReading(std::string_view code, std::size_t charCount, PhraseReading* reading) {
    reading->clear();
    for (std::string_view syllable : SplitWords(code)) {
        if (!IsTableSyllable(syllable))
            return false;
        reading->emplace_back(syllable);
    }
    return reading->size() == charCount;
}

// How the cheapest cover of a text prefix ends: the piece before it and that piece's reading.
struct CoverStep {
    // `pieces` is the piece count of the cheapest cover of the prefix ending here. `from` is where
    // the last piece starts.
    std::size_t pieces = kUnreached;
    std::size_t from = 0;
    const PhraseReading* wordReading = nullptr;  // null: a single character
};

// The usual reading of a word of either source, the pinyin dictionary's first; null when
// neither lists it.
const PhraseReading* WordReading(const ReadingSources& sources, const std::u32string& word) {
    // `front()` relies on every known word holding at least one reading, which KnownWordsOf
    // guarantees.
    if (auto known = sources.known.words.find(word); known != sources.known.words.end())
        return &known->second.readings.front();
    if (auto listed = sources.listed.find(word); listed != sources.listed.end())
        return &listed->second.front();
    return nullptr;
}

}  // namespace

// Rows that fail to decode, have a single character or fail SplitReading are skipped. Rows of one
// text are stable-sorted heaviest first and repeated readings are dropped. For example, rows 长城 10
// "chang cheng" and 长城 5 "zhang cheng" give readings [chang cheng, zhang cheng] and weight 10.
KnownWords KnownWordsOf(const std::vector<RimeDictRow>& rows) {
    std::unordered_map<std::u32string, std::vector<std::pair<std::uint64_t, PhraseReading>>> found;
    std::u32string text;
    PhraseReading reading;
    for (const RimeDictRow& row : rows) {
        if (!DecodeUtf8(row.text, &text) || text.size() < 2 ||
            !SplitReading(row.code, text.size(), &reading))
            continue;
        found[text].emplace_back(row.weight, reading);
    }
    KnownWords known;
    for (auto& [word, rowReadings] : found) {
        std::stable_sort(rowReadings.begin(), rowReadings.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        KnownWord& entry = known.words[word];
        entry.weight = rowReadings.front().first;
        for (auto& [weight, rowReading] : rowReadings) {
            if (std::find(entry.readings.begin(), entry.readings.end(), rowReading) ==
                entry.readings.end())
                entry.readings.push_back(std::move(rowReading));
        }
        // Bounds the piece lengths that the cover search in PhraseReadingsOf tries.
        known.longest = std::max(known.longest, word.size());
    }
    return known;
}

ReadingSources ReadingSourcesOf(const KnownWords& known, const ListedWords& listed) {
    ReadingSources sources{known, listed, known.longest};
    for (const auto& [word, readings] : listed)
        sources.longest = std::max(sources.longest, word.size());
    return sources;
}

std::vector<PhraseReading> PhraseReadingsOf(const std::u32string& text,
                                            const ReadingSources& sources,
                                            const std::map<char32_t, CharEntry>& chars) {
    const KnownWords& known = sources.known;
    // An exact match returns all of its readings; only other texts are pieced together.
    if (auto word = known.words.find(text); word != known.words.end())
        return word->second.readings;
    if (auto word = sources.listed.find(text); word != sources.listed.end())
        return word->second;

    // Forward dynamic programming: steps[i] describes the cheapest cover of the first i
    // characters.
    std::vector<CoverStep> steps(text.size() + 1);
    steps[0].pieces = 0;
    std::u32string piece;
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (steps[from].pieces == kUnreached)
            continue;
        std::size_t next = steps[from].pieces + 1;
        // Tries the longest pieces first, and only a strictly smaller piece count replaces a step.
        // So at equal count the cover found first stays.
        for (std::size_t length = std::min(sources.longest, text.size() - from); length >= 2;
             --length) {
            piece.assign(text, from, length);
            const PhraseReading* pieceReading = WordReading(sources, piece);
            if (pieceReading && next < steps[from + length].pieces)
                steps[from + length] = {next, from, pieceReading};
        }
        // A character stands alone only when the character table gives it a reading.
        auto ch = chars.find(text[from]);
        if (ch != chars.end() && !ch->second.readings.empty() && next < steps[from + 1].pieces)
            steps[from + 1] = {next, from, nullptr};
    }
    // The end is unreached when some character lacks a reading and no word covers it.
    if (steps.back().pieces == kUnreached)
        return {};
    PhraseReading reading(text.size());
    // Walks back through the `from` links, writing each piece's syllables at its offset. With 万里
    // and 长城 known, 万里长城 has steps[2] = {1, 0, 万里} and steps[4] = {2, 2, 长城}, and the walk goes 4
    // → 2 → 0.
    for (std::size_t end = text.size(); end > 0; end = steps[end].from) {
        const CoverStep& step = steps[end];
        if (step.wordReading)
            std::copy(step.wordReading->begin(), step.wordReading->end(), reading.begin() + step.from);
        else
            reading[step.from] = chars.at(text[step.from]).readings.front().syllable;
    }
    return {reading};
}

}  // namespace zlt::datagen
