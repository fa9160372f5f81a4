// Reading choice per character.
#include "CharacterReadings.h"

#include <algorithm>

#include "PinyinSpelling.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

CharReading* FindReading(std::vector<CharReading>* readings, const std::string& syllable) {
    for (CharReading& reading : *readings) {
        if (reading.syllable == syllable)
            return &reading;
    }
    return nullptr;
}

// Adds each table syllable not held yet as a weightless reading, and each new tone to that
// reading's list in first-seen order, so a tone from an earlier source stays ahead.
void AddToned(const std::vector<TonedSyllable>& source, std::vector<CharReading>* readings) {
    for (const TonedSyllable& toned : source) {
        if (!IsTableSyllable(toned.syllable))
            continue;
        // The pointer is looked up again on every pass because push_back may move the vector's
        // elements.
        CharReading* reading = FindReading(readings, toned.syllable);
        if (!reading) {
            readings->push_back({toned.syllable, {}, 0});
            reading = &readings->back();
        }
        if (std::find(reading->tones.begin(), reading->tones.end(), toned.tone) ==
            reading->tones.end())
            reading->tones.push_back(toned.tone);
    }
}

}  // namespace

CharReadingWeights CharReadingWeightsOf(const std::vector<RimeDictRow>& rows) {
    CharReadingWeights weights;
    std::u32string chars;
    for (const RimeDictRow& row : rows) {
        // Rows that fail to decode, or that hold more than one code point, are skipped.
        if (!DecodeUtf8(row.text, &chars) || chars.size() != 1)
            continue;
        std::vector<WeightedSyllable>& list = weights[chars[0]];
        auto same = std::find_if(list.begin(), list.end(), [&](const WeightedSyllable& w) {
            return w.syllable == row.code;
        });
        if (same == list.end())
            list.push_back({row.code, row.weight});
        else
            same->weight = std::max(same->weight, row.weight);
    }
    return weights;
}

std::vector<CharReading> ChooseReadings(const UnihanChar* unihan,
                                        const std::vector<WeightedSyllable>* weights) {
    std::vector<CharReading> readings;
    if (unihan) {
        // kMandarin first: its tone is the usual one, so it leads each reading's tone list.
        AddToned(unihan->mandarin, &readings);
        AddToned(unihan->tghz2013, &readings);
        AddToned(unihan->xhc1983, &readings);
        // kHanyuPinyin is read only when the three fields before it gave no table syllable at all.
        if (readings.empty())
            AddToned(unihan->hanyuPinyin, &readings);
    }
    if (weights) {
        // This is fixed before the loop. When Unihan gave any reading, the dictionary's syllables
        // only lend weights to those readings and never add new ones.
        bool takeSyllables = readings.empty();
        for (const WeightedSyllable& weighted : *weights) {
            CharReading* reading = FindReading(&readings, weighted.syllable);
            if (reading)
                reading->weight = weighted.weight;
            else if (takeSyllables && IsTableSyllable(weighted.syllable))
                readings.push_back({weighted.syllable, {}, weighted.weight});
        }
    }
    // The stable sort keeps source order among equal weights: weights 0, 7, 0 come out as 7, then
    // the two zero-weight readings in their source order. Cutting to kMaxReadingsPerChar then
    // drops the lowest weights, e.g. the last 2 of 8.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const CharReading& a, const CharReading& b) { return a.weight > b.weight; });
    if (readings.size() > kMaxReadingsPerChar)
        readings.resize(kMaxReadingsPerChar);
    return readings;
}

}  // namespace zlt::datagen
