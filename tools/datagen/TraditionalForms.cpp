// Traditional forms of GBK characters for Big5 output.
#include "TraditionalForms.h"

namespace zlt::datagen {
namespace {

// Appends in the given order, which matters because the first candidate Big5 can encode wins.
void AppendAll(const std::vector<char32_t>& forms, std::vector<char32_t>* candidates) {
    candidates->insert(candidates->end(), forms.begin(), forms.end());
}

// Duplicates may appear in the list; they do no harm, since only the first encodable one is used.
// Example: if `ch` maps to A and B, and A has Taiwan variant T, the order is T, A, B, ch, then the
// Unihan variants.
std::vector<char32_t> CandidatesOf(char32_t ch, const CharacterMap& simplifiedToTraditional,
                                   const CharacterMap& taiwanVariants, const UnihanData& unihan) {
    std::vector<char32_t> candidates;
    if (auto st = simplifiedToTraditional.find(ch); st != simplifiedToTraditional.end()) {
        for (char32_t form : st->second) {
            if (auto tw = taiwanVariants.find(form); tw != taiwanVariants.end())
                AppendAll(tw->second, &candidates);
            candidates.push_back(form);
        }
    }
    // The character itself comes after every OpenCC form, so a traditional form that Big5 encodes
    // is chosen before it.
    candidates.push_back(ch);
    if (auto variants = unihan.find(ch); variants != unihan.end()) {
        AppendAll(variants->second.traditionalVariants, &candidates);
        AppendAll(variants->second.semanticVariants, &candidates);
        AppendAll(variants->second.zVariants, &candidates);
    }
    return candidates;
}

}  // namespace

// Walks `gbk.Chars()` in its own order and yields at most one entry per GBK character. Characters
// with no encodable candidate are simply absent.
std::vector<TraditionalForm> ChooseTraditionalForms(const DoubleByteCodePage& gbk,
                                                    const DoubleByteCodePage& big5,
                                                    const CharacterMap& simplifiedToTraditional,
                                                    const CharacterMap& taiwanVariants,
                                                    const UnihanData& unihan) {
    std::vector<TraditionalForm> forms;
    for (const DoubleByteChar& source : gbk.Chars()) {
        for (char32_t candidate :
             CandidatesOf(source.ch, simplifiedToTraditional, taiwanVariants, unihan)) {
            std::uint16_t code = big5.CodeOf(candidate);
            // A Big5 code of 0 is taken to mean that Big5 has no code for the candidate.
            if (code != 0) {
                forms.push_back({static_cast<GbkCode>(source.code), static_cast<Big5Code>(code),
                                 source.ch, candidate});
                // Stops at the first hit, so later candidates never replace it.
                break;
            }
        }
    }
    return forms;
}

}  // namespace zlt::datagen
