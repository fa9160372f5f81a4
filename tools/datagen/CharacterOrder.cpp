// Candidate order of single characters.
#include "CharacterOrder.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace zlt::datagen {
namespace {

constexpr std::uint32_t kFirstLevelLast = 3500;  // the 2013 list's first level: 1-3500
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

// Characters of the 2013 standard list come first: a person typing simplified Chinese means
// one of them, and a traditional or variant form among them (熱 beside 热, 徳 beside 德) reads
// as a wrong character. The standard characters that are also the traditional form of another
// character (乾 beside 干) follow the other standard ones.
enum class Tier { Standard, StandardTraditionalForm, Gb2312, OtherGbk, VariantForm };

// The enum's declaration order is the sort order, because OrderKey compares the tier first. A
// nonzero tghIndex decides before the form flags, so a listed traditional form still ranks above
// every unlisted character; an unlisted character flagged traditional or variant falls to the last
// tier whether or not it is in GB2312.
Tier TierOf(const CharEntry& entry) {
    if (entry.tghIndex != 0)
        return entry.isTraditionalForm ? Tier::StandardTraditionalForm : Tier::Standard;
    if (entry.isTraditionalForm || entry.isVariantForm)
        return Tier::VariantForm;
    return entry.inGb2312 ? Tier::Gb2312 : Tier::OtherGbk;
}

// Returns 0 when the character lacks the syllable; the groups are built from each character's own
// readings, so there it is always found.
std::uint64_t WeightOfReading(const CharEntry& entry, const std::string& syllable) {
    for (const CharReading& reading : entry.readings) {
        if (reading.syllable == syllable)
            return reading.weight;
    }
    return 0;
}

// Smaller keys come first.
auto OrderKey(const CharEntry& entry, const std::string& syllable) {
    // Corpus frequency is shared out over the readings, e.g. 900 with 3 readings gives 300. The
    // max with 1 keeps an entry without readings from dividing by zero.
    std::uint64_t perReading = entry.textFrequency / std::max<std::size_t>(entry.readings.size(), 1);
    // Characters absent from the list (index 0) get the largest place, so they sort after every
    // listed one.
    std::uint32_t listPlace = entry.tghIndex == 0 ? UINT32_MAX : entry.tghIndex;
    // The ~ turns larger weights into smaller keys, so ascending tuple order puts weight 9 before
    // weight 5 (~9 < ~5). The GBK code breaks any ties that remain.
    return std::make_tuple(TierOf(entry), ~WeightOfReading(entry, syllable), ~perReading, listPlace,
                           entry.gbk);
}

std::string_view OneKeyPrefix(char letter) {
    switch (letter) {
        case 'i': return "ch";
        case 'u': return "sh";
        case 'v': return "zh";
        case 'a':
        case 'e':
        case 'o': return {};
        // Any other letter is its own one-letter prefix. The view points into kLetters, which
        // lives for the whole program, so it stays valid after the return.
        default: return kLetters.substr(static_cast<std::size_t>(letter - 'a'), 1);
    }
}

std::uint64_t BestWeightWithPrefix(const CharEntry& entry, std::string_view prefix) {
    std::uint64_t best = 0;
    bool found = false;
    for (const CharReading& reading : entry.readings) {
        // This is a plain prefix test, so the prefix "c" also matches "ch" syllables and "s" also
        // matches "sh" ones.
        if (std::string_view(reading.syllable).substr(0, prefix.size()) == prefix) {
            best = std::max(best, reading.weight);
            found = true;
        }
    }
    return found ? best + 1 : 0;  // +1 tells a weightless match from no match
}

}  // namespace

void MarkCommonCharacters(std::map<char32_t, CharEntry>* chars) {
    std::vector<CharEntry*> firstLevel;
    // Every mark is cleared first, so only the choice made by this call remains.
    for (auto& [ch, entry] : *chars) {
        entry.isCommon = false;
        if (entry.inGb2312 && entry.tghIndex != 0 && entry.tghIndex <= kFirstLevelLast)
            firstLevel.push_back(&entry);
    }
    std::sort(firstLevel.begin(), firstLevel.end(), [](const CharEntry* a, const CharEntry* b) {
        // Higher corpus frequency comes first; on a tie, the smaller place in the list comes
        // first.
        return std::make_tuple(~a->textFrequency, a->tghIndex) <
               std::make_tuple(~b->textFrequency, b->tghIndex);
    });
    // When there are fewer candidates than kCommonCharCount, all of them are marked.
    for (std::size_t i = 0; i < firstLevel.size() && i < kCommonCharCount; ++i)
        firstLevel[i]->isCommon = true;
}

std::vector<SyllableGroup> OrderCharactersBySyllable(const std::map<char32_t, CharEntry>& chars) {
    std::map<std::string, std::vector<const CharEntry*>> groups;
    for (const auto& [ch, entry] : chars) {
        for (const CharReading& reading : entry.readings)
            groups[reading.syllable].push_back(&entry);
    }
    std::vector<SyllableGroup> ordered;
    for (auto& [syllable, entries] : groups) {
        // The key is computed per syllable, so one character can rank differently in each of its
        // groups, depending on the weight of that reading.
        std::sort(entries.begin(), entries.end(), [&](const CharEntry* a, const CharEntry* b) {
            return OrderKey(*a, syllable) < OrderKey(*b, syllable);
        });
        SyllableGroup group{syllable, {}};
        for (const CharEntry* entry : entries)
            group.chars.push_back(entry->ch);
        ordered.push_back(std::move(group));
    }
    return ordered;
}

std::array<std::u32string, 26> ChooseOneKeyChars(const std::map<char32_t, CharEntry>& chars) {
    std::array<std::u32string, 26> lists;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::string_view prefix = OneKeyPrefix(letter);
        if (prefix.empty())
            continue;
        std::vector<std::pair<std::uint64_t, const CharEntry*>> matches;
        for (const auto& [ch, entry] : chars) {
            // Only GB2312 characters take part; 0 means no reading starts with the prefix.
            std::uint64_t weight = entry.inGb2312 ? BestWeightWithPrefix(entry, prefix) : 0;
            if (weight != 0)
                matches.emplace_back(weight, &entry);
        }
        std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
            // Most-typed matching reading first, then higher corpus frequency, then lower GBK
            // code.
            return std::make_tuple(~a.first, ~a.second->textFrequency, a.second->gbk) <
                   std::make_tuple(~b.first, ~b.second->textFrequency, b.second->gbk);
        });
        std::u32string& list = lists[static_cast<std::size_t>(letter - 'a')];
        // At most kOneKeyCharLimit characters per letter; any beyond that are dropped.
        for (std::size_t i = 0; i < matches.size() && i < kOneKeyCharLimit; ++i)
            list.push_back(matches[i].second->ch);
    }
    return lists;
}

}  // namespace zlt::datagen
