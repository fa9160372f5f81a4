// Assembles the data content from the sources.
#include "ContentBuilder.h"

#include <algorithm>
#include <unordered_map>

#include "CharacterOrder.h"
#include "CharacterReadings.h"
#include "OpenccDictReader.h"
#include "PhraseTypingWeights.h"
#include "ScriptConverter.h"
#include "TechnicalTerms.h"
#include "TraditionalForms.h"

namespace zlt::datagen {
namespace {

using CharacterMap = std::unordered_map<char32_t, std::vector<char32_t>>;

// A character whose only simplified variant is itself does not count as a traditional form.
bool HasOtherSimplifiedForm(const UnihanChar& unihan, char32_t ch) {
    const std::vector<char32_t>& forms = unihan.simplifiedVariants;
    return std::any_of(forms.begin(), forms.end(), [&](char32_t form) { return form != ch; });
}

// The script converter always turns it into another character: 熱 to 热, but not 乾, which
// stays itself in some words.
bool ConvertsAway(const CharacterMap& toSimplified, char32_t ch) {
    auto found = toSimplified.find(ch);
    // True only when the map holds the character and none of its targets is the character itself.
    return found != toSimplified.end() &&
           std::find(found->second.begin(), found->second.end(), ch) == found->second.end();
}

// Unihan links it as a variant to another character GBK holds (徳 and 德, 菛 and 門). The
// links go both ways, so this says only that one of two forms is the variant.
bool HasGbkVariant(const UnihanChar& unihan, char32_t ch, const DoubleByteCodePage& gbk) {
    auto linksToGbk = [&](const std::vector<char32_t>& forms) {
        return std::any_of(forms.begin(), forms.end(),
                           [&](char32_t form) { return form != ch && gbk.CodeOf(form) != 0; });
    };
    return linksToGbk(unihan.simplifiedVariants) || linksToGbk(unihan.semanticVariants) ||
           linksToGbk(unihan.zVariants);
}

std::map<char32_t, CharEntry> BuildCharEntries(
    const SourceData& sources, const std::unordered_map<char32_t, std::uint64_t>& frequencies,
    BuildReport* report) {
    // The weights and the conversion map are built once, before the loop over every GBK character.
    CharReadingWeights weights = CharReadingWeightsOf(sources.pinyinDict);
    const CharacterMap toSimplified = CharacterMapOf(sources.traditionalChars);
    std::map<char32_t, CharEntry> chars;
    for (const DoubleByteChar& gbkChar : sources.gbk.Chars()) {
        if (!IsHanCharacter(gbkChar.ch))
            continue;
        auto unihan = sources.unihan.find(gbkChar.ch);
        auto weight = weights.find(gbkChar.ch);
        const UnihanChar* unihanChar = unihan == sources.unihan.end() ? nullptr : &unihan->second;
        CharEntry entry;
        entry.readings =
            ChooseReadings(unihanChar, weight == weights.end() ? nullptr : &weight->second);
        // Characters with no reading are left out of the map and listed in the report.
        if (entry.readings.empty()) {
            report->hanWithoutReading.push_back(gbkChar.ch);
            continue;
        }
        for (const CharReading& reading : entry.readings)
            report->readingsWithoutTone += reading.tones.empty() ? 1 : 0;
        entry.ch = gbkChar.ch;
        entry.gbk = static_cast<GbkCode>(gbkChar.code);
        // Without Unihan data, the GB2312 mark, tghIndex and form flags keep their defaults.
        if (unihanChar) {
            entry.inGb2312 = unihanChar->inGb2312;
            entry.tghIndex = unihanChar->tghIndex;
            entry.isTraditionalForm = HasOtherSimplifiedForm(*unihanChar, gbkChar.ch);
            entry.isVariantForm = HasGbkVariant(*unihanChar, gbkChar.ch, sources.gbk);
        }
        // Sets both flags. With tghIndex 0 this puts the character in the last tier of TierOf;
        // with a nonzero index, in StandardTraditionalForm.
        if (ConvertsAway(toSimplified, gbkChar.ch))
            entry.isTraditionalForm = entry.isVariantForm = true;
        // Frequency and strokes are optional; a character missing from either keeps 0 or an empty
        // sequence.
        if (auto frequency = frequencies.find(gbkChar.ch); frequency != frequencies.end())
            entry.textFrequency = frequency->second;
        if (auto strokes = sources.strokes.find(gbkChar.ch); strokes != sources.strokes.end())
            entry.strokes = strokes->second;
        chars.emplace(gbkChar.ch, std::move(entry));
    }
    return chars;
}

}  // namespace

DataContent BuildContent(const SourceData& sources, BuildReport* report) {
    ScriptConverter toSimplified;
    toSimplified.AddDictionary(sources.traditionalPhrases);
    toSimplified.AddDictionary(sources.traditionalChars);
    // The corpus is simplified first, so character and phrase frequencies are counted on
    // simplified text.
    TextWeights corpus = SimplifyCorpus(sources.essay, toSimplified, sources.gbk);

    DataContent content;
    content.chars = BuildCharEntries(sources, CharTextFrequencies(corpus), report);
    // The order matters. Marking needs the finished textFrequency and tghIndex of every entry, and
    // the syllable groups and one-key lists read the finished map.
    MarkCommonCharacters(&content.chars);
    content.syllables = OrderCharactersBySyllable(content.chars);
    content.oneKeyChars = ChooseOneKeyChars(content.chars);

    KnownWords known = KnownWordsOf(sources.pinyinDict);
    ReadingSources words = ReadingSourcesOf(known, sources.cedictWords);
    TypingWeights typed = TypingWeightsOf(corpus, words);
    // The technical weights are computed separately and replace the ones TypingWeightsOf left.
    typed.technical = TechnicalWeightsOf(sources.technical, corpus, words);
    // The phrase text may use kPhraseOffsetBound less the reserve of 1 << 20 bytes kept for
    // learned phrases.
    content.phrases = SelectPhrases(typed, words, sources.cedictMarks, content.chars,
                                    sources.gbk, kPhraseOffsetBound - kLearnedPhraseReserve,
                                    &report->phrases);
    for (const PhraseEntry& phrase : content.phrases)
        content.phraseTextBytes += PhraseTextCost(phrase.gbk);

    content.traditionalForms = ChooseTraditionalForms(
        sources.gbk, sources.big5, CharacterMapOf(sources.simplifiedToTraditional),
        CharacterMapOf(sources.taiwanVariants), sources.unihan);
    return content;
}

ContentCounts CountContent(const DataContent& content) {
    ContentCounts counts;
    counts.chars = content.chars.size();
    for (const auto& [ch, entry] : content.chars) {
        counts.commonChars += entry.isCommon ? 1 : 0;
        counts.charsWithStrokes += entry.strokes.empty() ? 0 : 1;
        counts.readings += entry.readings.size();
        counts.polyphonicChars += entry.readings.size() > 1 ? 1 : 0;
    }
    counts.syllables = content.syllables.size();
    counts.phrases = content.phrases.size();
    counts.phraseTextBytes = content.phraseTextBytes;
    counts.traditionalForms = content.traditionalForms.size();
    for (const TraditionalForm& form : content.traditionalForms)
        counts.traditionalPairs += form.traditional != form.simplified ? 1 : 0;
    return counts;
}

}  // namespace zlt::datagen
