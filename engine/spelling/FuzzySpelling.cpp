// The engine's fuzzy-spelling members: they read the pair settings, the shape class and the
// syllable set, and leave the variants to the free functions of FuzzyVariants.
#include "ChnChars.h"
#include "DictTop.h"
#include "FuzzySettings.h"
#include "FuzzyVariants.h"
#include "ImeSettings.h"
#include "KeyChars.h"
#include "PinyinShape.h"

namespace {

// Each pair is on for any nonzero setting value, not only for 1.
FuzzySwitches FuzzySwitchesFrom(const ImeSettings& settings) {
    FuzzySwitches s;
    s.zhz = settings[ImeIndex::zhz_fuzzy] != 0;
    s.chc = settings[ImeIndex::chc_fuzzy] != 0;
    s.shs = settings[ImeIndex::shs_fuzzy] != 0;
    s.ln = settings[ImeIndex::ln_fuzzy] != 0;
    s.lr = settings[ImeIndex::lr_fuzzy] != 0;
    s.an = settings[ImeIndex::an_fuzzy] != 0;
    s.en = settings[ImeIndex::en_fuzzy] != 0;
    s.in = settings[ImeIndex::in_fuzzy] != 0;
    return s;
}

// The shape class is read from the settings, not worked out from keys, so it is whatever value was
// stored there last. A length of 0 or less makes isWholeSyllable false without running the
// syllable test.
FuzzyContext FuzzyContextFor(const ImeSettings& settings, const char* keys, int length) {
    FuzzyContext context;
    context.switches = FuzzySwitchesFrom(settings);
    context.shapeClass = settings[ImeIndex::KeyShapeClass];
    context.isWholeSyllable = length > 0 && IsPinyinSyllable(keys, BoundedKeyLength(keys, length));
    return context;
}

}  // namespace

// Null keys are read as an empty string, which yields a list holding only that empty key string.
// The shape class is written into settings before FuzzyContextFor reads it back, so the context
// built here carries the class of these keys.
bool ExpandFuzzySpellingsUnder(ImeSettings& settings, const char* keys, int length,
                               AStringArray& list, std::vector<int>* changeCounts) {
    if (keys == nullptr) {
        keys = "";
    }
    // The shape and syllable tests must not read past the keys.
    length = BoundedKeyLength(keys, length);
    settings[ImeIndex::KeyShapeClass] = ClassifyPinyinShape(keys, length, true, true);
    return ::ExpandFuzzySpellings(keys, length, FuzzyContextFor(settings, keys, length), list,
                                  changeCounts);
}

bool CChnChars::ExpandFuzzySpellings(const char* keys, int length, AStringArray& list) {
    return ExpandFuzzySpellingsUnder(m_settings, keys, length, list, nullptr);
}

// Unlike ExpandFuzzySpellings, this does not classify text. It takes whatever shape class
// m_settings holds, which ExpandFuzzySpellingsUnder stores.
void CChnChars::ExpandFuzzySpellingsFrom(const AString& text,
                                         int position,
                                         int length,
                                         AStringArray& list) {
    ::ExpandFuzzySpellingsFrom(text, position, length, FuzzyContextFor(m_settings, text, length),
                               list);
}
