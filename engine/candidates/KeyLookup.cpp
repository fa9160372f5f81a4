// The lookup step of the candidate rebuild: typed keys (apostrophes between syllables,
// ShuangPin when that is on) into candidates, through every fuzzy spelling variant when
// fuzzy pinyin is on. The rebuild and the query tool both convert through here.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ChnChars.h"
#include "DictTop.h"
#include "FuzzySettings.h"
#include "FuzzyVariants.h"
#include "ImeSettings.h"
#include "ShuangPin.h"
#include "VariantMerge.h"

namespace {

// Convert searches at most this many keys, so variants that differ only later are repeats.
constexpr int kMaxVariantKeys = 46;
// Each distinct variant costs one whole conversion (up to a millisecond for a long input):
// past this many, those with the most fuzzy changes are not converted, so that no input
// with every pair on can hold the server up (the longest bench inputs went from about 60 to
// about 15 ms). Every variant with one or two changes of an everyday word of up to three
// syllables is still converted ("changcheng" has 20, "linnanshan" 28); only made-up runs
// of l, n, r and nasal finals such as "lanranlan" (62) have more.
constexpr int kMaxConvertedVariants = 32;

}  // namespace

void CChnChars::TrimApostrophes(AString& keys) {
    keys.TrimLeft("'");
    keys.TrimRight("'");
}

bool CChnChars::LookupCandidates(const AString& typedKeys, CandidateArray& out) {
    AString keys = typedKeys;
    PrepareLookupKeys(keys);
    return LookupPreparedKeys(keys, out);
}

void CChnChars::PrepareLookupKeys(AString& keys) const {
    TrimApostrophes(keys);
    if (IsShuangPinOn() && keys.Find('V') != 0) {
        ExpandShuangPin(keys, m_settings[ImeIndex::ShuangPinScheme]);
    }
}

bool CChnChars::LookupPreparedKeys(AString keys, CandidateArray& out) {
    // An input starts with its first key. What the lookups of the inputs before kept is of
    // little use to it, and caches full of it made every later lookup slower (larger tables,
    // most of them no longer in the processor's caches): it is dropped.
    if (keys.GetByteLength() == 1) {
        ForgetKeptSearches();
    }
    out.RemoveAll();
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText(keys);
    m_separatorCount = keys.Remove('\'');
    // The v-mode texts are indexed by the candidates of every variant: they start empty
    // once per conversion, and each variant's lookup adds to them.
    m_vmodeTexts.RemoveAll();
    if (m_settings[ImeIndex::fuzziPY] == 0) {
        return Convert(buffer, out, 0, nullptr, 0);
    }
    return ConvertFuzzyVariants(keys, buffer, out);
}

bool CChnChars::ConvertFuzzyVariants(const AString& keys,
                                     const PinyinBuffer& typed,
                                     CandidateArray& out) {
    std::vector<int> changeCounts;
    ExpandFuzzySpellingsUnder(m_settings, keys.GetString(),
                              std::min(keys.GetByteLength(), kMaxVariantKeys), m_fuzzyVariants,
                              &changeCounts);

    CandidateTextSet& seen = m_variantTexts;
    seen.Clear();
    // What the variants' conversions note for each other holds only within this lookup.
    m_listsGivenWhole.clear();
    m_isConvertingVariants = true;
    struct VariantsEnd {
        CChnChars& engine;
        ~VariantsEnd() {
            engine.m_isConvertingVariants = false;
            engine.m_listsGivenWhole.clear();
        }
    } variantsEnd{*this};
    CandidateArray phrases;  // variants that are not one syllable
    // A repeat finds only what its first conversion found, so only the first is converted.
    for (int v : ChooseVariantsToConvert(m_fuzzyVariants, changeCounts, kMaxConvertedVariants)) {
        const AString& variant = m_fuzzyVariants[v];
        // The typed keys keep their separators; a variant is spelled without them.
        PinyinBuffer buffer = typed;
        if (v > 0) {
            buffer = MakePinyinBuffer();
            buffer.SetText(variant);
        }
        CandidateArray found;
        Convert(buffer, found, 0, nullptr, 0);
        // The repeats of earlier variants' texts are dropped in place.
        int fresh = 0;
        std::string scratch;
        for (int i = 0; i < found.GetSize(); ++i) {
            if (seen.Insert(CandidateTextView(found[i], scratch))) {
                if (fresh != i) {
                    found[fresh] = found[i];
                }
                ++fresh;
            }
        }
        found.RemoveAt(fresh, found.GetSize() - fresh);
        const bool oneSyllable = IsPinyinSyllable(variant.GetString(), variant.GetByteLength());
        MergeVariantCandidates(oneSyllable ? out : phrases, std::move(found));
    }
    if (out.GetSize() == 0) {
        out.Swap(phrases);  // handed over: a list of a thousand records is not copied
    } else {
        out.Append(phrases);
    }
    return out.GetSize() > 0;
}
