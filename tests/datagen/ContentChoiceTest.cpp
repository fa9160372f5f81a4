// The content rules: readings per character, character order, phrase readings, phrase choice
// within the text budget, typing weights, frequency levels and the order under initials.
#include <gtest/gtest.h>

#include "CharacterOrder.h"
#include "CharacterReadings.h"
#include "FrequencyLevels.h"
#include "InitialsOrder.h"
#include "PhraseReadings.h"
#include "PhraseSelection.h"
#include "PhraseTypingWeights.h"

namespace zlt::datagen {
namespace {

std::vector<std::string> SyllablesOf(const std::vector<CharReading>& readings) {
    std::vector<std::string> syllables;
    for (const CharReading& reading : readings)
        syllables.push_back(reading.syllable);
    return syllables;
}

TEST(CharacterReadings, MergesUnihanFieldsAndOrdersByTypingWeight) {
    UnihanChar xing;
    xing.mandarin = {{"xing", 2}};
    xing.tghz2013 = {{"hang", 2}, {"heng", 2}, {"xing", 2}};
    xing.xhc1983 = {{"hang", 2}, {"hang", 4}, {"xing", 4}};
    xing.hanyuPinyin = {{"geng", 1}};  // archaic field ignored while the others have readings
    std::vector<WeightedSyllable> weights = {{"hang", 3209}, {"xing", 35822}, {"yo", 9}};

    std::vector<CharReading> readings = ChooseReadings(&xing, &weights);
    EXPECT_EQ((std::vector<std::string>{"xing", "hang", "heng"}), SyllablesOf(readings));
    EXPECT_EQ((std::vector<std::uint8_t>{2, 4}), readings[0].tones);  // kMandarin's tone first
    EXPECT_EQ((std::vector<std::uint8_t>{2, 4}), readings[1].tones);
    EXPECT_EQ(35822u, readings[0].weight);
    EXPECT_EQ(0u, readings[2].weight);
}

TEST(CharacterReadings, FallsBackWhenTheMainFieldsGiveNothingTypeable) {
    struct Case {
        const char* name;
        UnihanChar unihan;
        std::vector<WeightedSyllable> weights;
        std::vector<std::string> want;
    };
    UnihanChar archaicOnly;
    archaicOnly.hanyuPinyin = {{"jue", 2}, {"que", 4}};
    UnihanChar nasalOnly;  // 嗯: Unihan has only n and ng, which cannot be typed
    nasalOnly.mandarin = {{"ng", 2}, {"n", 2}};
    UnihanChar yoOnly;
    yoOnly.mandarin = {{"yo", 1}};
    UnihanChar many;
    many.xhc1983 = {{"a", 1}, {"ba", 1}, {"ca", 1}, {"da", 1}, {"e", 1}, {"fa", 1}, {"ga", 1}};
    const Case kCases[] = {
        {"archaic field when alone", archaicOnly, {}, {"jue", "que"}},
        {"dictionary syllables", nasalOnly, {{"en", 31982}, {"ng", 5}}, {"en"}},
        {"nothing typeable", yoOnly, {{"yo", 100}}, {}},
        {"at most six", many, {}, {"a", "ba", "ca", "da", "e", "fa"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, SyllablesOf(ChooseReadings(&c.unihan, &c.weights)));
    }
    std::vector<WeightedSyllable> ling = {{"ling", 248}};
    std::vector<CharReading> noUnihan = ChooseReadings(nullptr, &ling);
    ASSERT_EQ(1u, noUnihan.size());
    EXPECT_TRUE(noUnihan[0].tones.empty());
}

TEST(CharacterReadings, KeepsTheLargerWeightOfRepeatedDictionaryRows) {
    std::vector<RimeDictRow> rows = {{"长", "chang", 13911, true, 1}, {"长", "zhang", 9175, true, 2},
                                     {"长", "chang", 20, true, 3}, {"长城", "chang cheng", 5, true, 4}};
    CharReadingWeights weights = CharReadingWeightsOf(rows);
    ASSERT_EQ(1u, weights.size());
    const auto& list = weights.at(U'长');
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(13911u, list[0].weight);
}

CharEntry MakeChar(char32_t ch, std::uint16_t gbk, std::vector<CharReading> readings,
                   bool inGb2312 = true) {
    CharEntry entry;
    entry.ch = ch;
    entry.gbk = static_cast<GbkCode>(gbk);
    entry.inGb2312 = inGb2312;
    entry.readings = std::move(readings);
    return entry;
}

TEST(CharacterOrder, PutsStandardCharactersFirstAndVariantFormsLast) {
    std::map<char32_t, CharEntry> chars;
    auto add = [&](char32_t ch, std::uint16_t gbk, std::uint64_t weight, bool inGb2312,
                   std::uint32_t tghIndex) -> CharEntry& {
        chars[ch] = MakeChar(ch, gbk, {{"shi", {2}, weight}}, inGb2312);
        chars[ch].tghIndex = tghIndex;
        return chars[ch];
    };
    add(U'時', 0x95B4, 3253, false, 0).isTraditionalForm = true;  // much typed, still last
    add(U'是', 0xCAC7, 900, true, 1);
    add(U'时', 0xCAB1, 800, true, 2);
    add(U'十', 0xCAAE, 0, true, 4).textFrequency = 50;
    chars[U'石'] = MakeChar(U'石', 0xCAAF, {{"shi", {2}, 0}, {"dan", {4}, 7}});
    chars[U'石'].tghIndex = 3;
    chars[U'石'].textFrequency = 60;  // 30 per reading: after 十
    add(U'丗', 0x8152, 5000, false, 0);  // no variant link: after every standard character
    add(U'铈', 0xEEE6, 1, false, 7000);  // standard though outside GB2312
    // Standard, and the traditional form of another character.
    add(U'乾', 0xC7AC, 4000, true, 5000).isTraditionalForm = true;
    add(U'戺', 0x91E0, 1, true, 0);  // GB2312 outside the standard list
    add(U'眂', 0xB1E7, 9000, false, 0).isVariantForm = true;

    std::vector<SyllableGroup> groups = OrderCharactersBySyllable(chars);
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ("dan", groups[0].syllable);
    EXPECT_EQ("shi", groups[1].syllable);
    EXPECT_EQ(U"是时铈十石乾戺丗眂時",
              std::u32string(groups[1].chars.begin(), groups[1].chars.end()));
}

TEST(CharacterOrder, MarksTheMostUsedFirstLevelCharactersCommon) {
    std::map<char32_t, CharEntry> chars;
    for (char32_t i = 0; i < kCommonCharCount + 2; ++i) {
        CharEntry& entry = chars[0x4E00 + i] = MakeChar(0x4E00 + i, 0, {{"yi", {1}, 0}});
        entry.tghIndex = i + 1;
        entry.textFrequency = 10 + i;
    }
    chars[0x4E00].tghIndex = 4000;  // second level: never common
    chars[0x4E01].inGb2312 = false;
    MarkCommonCharacters(&chars);
    EXPECT_FALSE(chars[0x4E00].isCommon);
    EXPECT_FALSE(chars[0x4E01].isCommon);
    EXPECT_TRUE(chars[0x4E02].isCommon);
    std::size_t common = 0;
    for (const auto& [ch, entry] : chars)
        common += entry.isCommon ? 1 : 0;
    EXPECT_EQ(kCommonCharCount, common);
}

TEST(CharacterOrder, OffersTheMostTypedCharactersPerLetter) {
    std::map<char32_t, CharEntry> chars;
    chars[U'不'] = MakeChar(U'不', 0xB2BB, {{"bu", {4}, 900}});
    chars[U'吧'] = MakeChar(U'吧', 0xB0C9, {{"ba", {5}, 950}});
    chars[U'吃'] = MakeChar(U'吃', 0xB3D4, {{"chi", {1}, 90}});
    chars[U'才'] = MakeChar(U'才', 0xB2C5, {{"cai", {2}, 80}});
    chars[U'长'] = MakeChar(U'长', 0xB3A4, {{"chang", {2}, 10}, {"zhang", {3}, 95}});
    chars[U'丂'] = MakeChar(U'丂', 0x8140, {{"kao", {3}, 9999}}, false);  // not GB2312
    std::array<std::u32string, 26> lists = ChooseOneKeyChars(chars);
    EXPECT_EQ(U"吧不", lists['b' - 'a']);
    EXPECT_EQ(U"吃才长", lists['c' - 'a']);
    EXPECT_EQ(U"吃长", lists['i' - 'a']);  // ch on ShuangPin keyboards
    EXPECT_EQ(U"长", lists['v' - 'a']);    // zh
    EXPECT_EQ(U"长", lists['z' - 'a']);
    EXPECT_EQ(U"", lists['k' - 'a']);
    EXPECT_EQ(U"", lists['a' - 'a']);
}

TEST(FrequencyLevels, SpreadsWeightsBetweenTheFittedEnds) {
    FrequencyScale scale{180, 30819};
    struct Case { std::uint64_t weight; int level; };
    const Case kCases[] = {
        {0, kLowestGeneratedLevel}, {1, kLowestGeneratedLevel}, {2, 3}, {180, 3},
        {2352, 17}, {30819, kTopLevel}, {374279, kTopLevel},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.level, LevelOf(c.weight, scale)) << c.weight;

    std::vector<std::uint64_t> weights = {0, 1, 1};
    for (std::uint64_t w = 2; w <= 1001; ++w)
        weights.push_back(w);
    FrequencyScale fitted = FitFrequencyScale(weights);
    EXPECT_EQ(51u, fitted.low);
    EXPECT_EQ(1000u, fitted.high);
    FrequencyScale empty = FitFrequencyScale({0, 1});
    EXPECT_LT(empty.low, empty.high);
}

TEST(InitialsOrder, WordsNamesAndTechnicalTermsGainOverTextsNoDictionaryMarks) {
    const FrequencyScale scale{180, 30819};
    const ListedWords lexicon = {{U"建议", {}}, {U"禁用", {}}, {U"智利", {}}, {U"知道", {}}};
    KnownWords known;
    known.words[U"知道"] = {};
    known.words[U"这里"] = {};
    const CedictWordMarks marks = {{U"建议", {3, false}}, {U"禁用", {1, false}},
                                   {U"智利", {1, true}}, {U"知道", {3, false}}};
    const std::unordered_map<std::u32string, std::uint64_t> technical = {{U"禁用", 40}};
    const InitialsSignals signals{lexicon, known, marks, technical};
    // In weight order, as the phrase choice gives them. Under initials:
    //   知道 5000 x1.35 x0.74 x4^0.4 = 8706; 这里 4000 x0.74 = 2963 (a text of the pinyin
    //   dictionary alone); 建议 2000 x1.35 x4^0.4 = 4700; 就有 1500, unmarked, keeps its weight;
    //   智利 900 x1.35 x2.01 x2^0.4 = 3228 (a name); 禁用 700 x1.35 x2^0.4 x1.35 = 1683.
    std::vector<PhraseEntry> phrases;
    for (auto [text, weight] : std::initializer_list<std::pair<const char32_t*, std::uint64_t>>{
             {U"知道", 5000}, {U"这里", 4000}, {U"建议", 2000}, {U"就有", 1500},
             {U"智利", 900}, {U"禁用", 700}}) {
        PhraseEntry phrase;
        phrase.text = text;
        phrase.weight = weight;
        phrase.level = LevelOf(weight, scale);
        phrases.push_back(phrase);
    }
    EXPECT_EQ(1u, OrderUnderInitials(phrases, signals, scale));  // 这里

    const std::u32string want[] = {U"知道", U"建议", U"智利", U"这里", U"禁用", U"就有"};
    std::vector<std::u32string> got(phrases.size());
    for (const PhraseEntry& phrase : phrases) {
        ASSERT_LT(phrase.initialsRank, got.size());
        got[phrase.initialsRank] = phrase.text;
    }
    EXPECT_EQ(std::vector<std::u32string>(std::begin(want), std::end(want)), got);
    // The levels follow the initials weights; the full-key levels stay.
    EXPECT_LT(phrases[1].initialsLevel, phrases[1].level);  // 这里
    EXPECT_EQ(phrases[3].level, phrases[3].initialsLevel);  // 就有
    EXPECT_GT(phrases[4].initialsLevel, phrases[4].level);  // 智利
    EXPECT_EQ(LevelOf(1683, scale), phrases[5].initialsLevel);
}

class Phrases : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_gbk.Load("CP936", &error)) << error;
        m_known = KnownWordsOf({
            {"银行", "yin hang", 22074, true, 1},
            {"中国", "zhong guo", 5000, true, 2},
            {"朝阳", "zhao yang", 10, true, 3},
            {"朝阳", "chao yang", 99, true, 4},
            {"好象", "hao xiang", 400, true, 5},  // missing from the corpus
            {"长城", "chang", 9, true, 6},         // syllables do not match the characters
            {"哟哟", "yo yo", 9, true, 7},         // syllable the engine cannot type
        });
        for (auto [ch, syllable] : std::initializer_list<std::pair<char32_t, const char*>>{
                 {U'中', "zhong"}, {U'国', "guo"}, {U'银', "yin"}, {U'行', "xing"},
                 {U'长', "chang"}, {U'城', "cheng"}, {U'好', "hao"}, {U'象', "xiang"},
                 {U'朝', "chao"}, {U'阳', "yang"}})
            m_chars[ch] = MakeChar(ch, m_gbk.CodeOf(ch), {{syllable, {1}, 0}});
    }
    // Words of a dictionary without weights (as CC-CEDICT gives them); 银行 is known too.
    ListedWords m_listed = {{U"行长", {{"hang", "zhang"}, {"xing", "zhang"}}},
                            {U"长城", {{"chang", "cheng"}}},
                            {U"银行", {{"yin", "xing"}}}};
    DoubleByteCodePage m_gbk;
    KnownWords m_known;
    ListedWords m_noneListed;
    std::map<char32_t, CharEntry> m_chars;

    ReadingSources KnownOnly() const { return ReadingSourcesOf(m_known, m_noneListed); }
    ReadingSources KnownAndListed() const { return ReadingSourcesOf(m_known, m_listed); }
};

TEST_F(Phrases, TakesKnownReadingsOrPiecesThemTogether) {
    using Readings = std::vector<PhraseReading>;
    EXPECT_EQ(2u, m_known.longest);
    EXPECT_EQ(0u, m_known.words.count(U"长城"));
    EXPECT_EQ(0u, m_known.words.count(U"哟哟"));
    struct Case { const char32_t* text; Readings want; };
    const Case kCases[] = {
        {U"朝阳", {{"chao", "yang"}, {"zhao", "yang"}}},  // heaviest row first
        {U"中国银行", {{"zhong", "guo", "yin", "hang"}}},   // words beat the characters' readings
        {U"行长城", {{"xing", "chang", "cheng"}}},
        {U"银行长", {{"yin", "hang", "chang"}}},
        {U"中国哟", {}},                                    // 哟 has no reading
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::u32string(c.text).size()));
        EXPECT_EQ(c.want, PhraseReadingsOf(c.text, KnownOnly(), m_chars));
    }
}

// Listed words give their own readings, all of them, and serve as pieces; the pinyin
// dictionary's reading of a word it has wins over the listed one (银行 stays yin hang).
TEST_F(Phrases, ListedWordsGiveReadingsWhereThePinyinDictionaryHasNone) {
    using Readings = std::vector<PhraseReading>;
    struct Case { const char32_t* text; Readings want; };
    const Case kCases[] = {
        {U"行长", {{"hang", "zhang"}, {"xing", "zhang"}}},
        {U"银行", {{"yin", "hang"}}},
        {U"长城中国", {{"chang", "cheng", "zhong", "guo"}}},
        {U"行长城", {{"xing", "chang", "cheng"}}},  // 行 + 长城 ties 行长 + 城: the first found
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::u32string(c.text).size()));
        EXPECT_EQ(c.want, PhraseReadingsOf(c.text, KnownAndListed(), m_chars));
    }
}

TEST_F(Phrases, SelectsTheHeaviestPhrasesThatFitTheBudget) {
    TextWeights corpus = {{U"中国", 900}, {U"银行", 300}, {U"中", 5000}, {U"长城", 300},
                          {U"中国哟", 800}};
    PhraseSelectionStats stats;
    // 中国 5 bytes, 好象 5, 银行 5, 长城 5: the budget holds three.
    std::vector<PhraseEntry> phrases =
        SelectPhrases({corpus, {}, {}}, KnownOnly(), {}, m_chars, m_gbk, 15, &stats);
    ASSERT_EQ(3u, phrases.size());
    EXPECT_EQ(U"中国", phrases[0].text);
    EXPECT_EQ(U"好象", phrases[1].text);   // known word with its own weight
    EXPECT_EQ(U"银行", phrases[2].text);   // ties in text order: 银行 before 长城
    EXPECT_EQ("\xD6\xD0\xB9\xFA", phrases[0].gbk);
    EXPECT_EQ(5u, PhraseTextCost(phrases[0].gbk));
    EXPECT_EQ(6u, stats.candidates);   // 中国 银行 长城 中国哟 好象 朝阳
    EXPECT_EQ(1u, stats.withoutReading);
    EXPECT_EQ(2u, stats.overBudget);
    for (const PhraseEntry& phrase : phrases) {
        EXPECT_GE(phrase.level, kLowestGeneratedLevel);
        EXPECT_LE(phrase.level, kTopLevel);
    }
    EXPECT_GE(phrases[0].level, phrases[2].level);
}

// Known words: 银行, 中国, 朝阳, 好象 (see SetUp). A word gains half of the weight of the longer
// texts holding it (at their corpus weight), at most half of its own weight; a text of two
// characters or more that is no word keeps half its weight; a single character keeps its own.
TEST_F(Phrases, TypingWeightsAddABoundedShareOfTheCompoundsHoldingAWord) {
    TextWeights corpus = {
        {U"中国", 1000}, {U"中国人", 100}, {U"中国银行", 300},  // 中国 in 400: +200
        {U"银行", 100},                                          // in 300, capped: +50
        {U"国银", 5},                                            // a fragment: no gain
        {U"朝阳", 40},   {U"朝阳朝阳", 31},                      // one text counts once: +15
        {U"好象", 0},    {U"好象是", 90},                        // nothing to take half of
        {U"中", 7000},
    };
    TextWeights want = {
        {U"中国", 1200}, {U"中国人", 50}, {U"中国银行", 150}, {U"银行", 150}, {U"国银", 2},
        {U"朝阳", 55},   {U"朝阳朝阳", 15}, {U"好象", 0},     {U"好象是", 45}, {U"中", 7000},
    };
    EXPECT_EQ(want, TypingWeightsOf(corpus, KnownOnly()).corpus);
    EXPECT_TRUE(TypingWeightsOf({}, KnownOnly()).corpus.empty());
}

// A listed word the corpus lacks takes half of the compounds holding it, at most the median
// corpus weight of texts of two characters or more; one never met takes 0. A listed word the
// corpus has gains like a known word.
TEST_F(Phrases, ListedWordsTakeABoundedShareOfTheirCompounds) {
    TextWeights corpus = {{U"行长城", 50}, {U"长城", 40},  {U"长城长城", 30},
                          {U"中国", 10},   {U"中国人", 2000}};
    TypingWeights typed = TypingWeightsOf(corpus, KnownAndListed());
    EXPECT_EQ(60u, typed.corpus.at(U"长城"));   // in 80: + min(80, 40) / 2
    EXPECT_EQ((TextWeights{{U"行长", 25}}), typed.listedOnly);  // 银行 is a known word
    TextWeights heavy = {{U"行长", 0}, {U"中国", 10}, {U"银行长", 500}, {U"国人", 30}};
    heavy.erase(U"行长");
    EXPECT_EQ(30u, TypingWeightsOf(heavy, KnownAndListed()).listedOnly.at(U"行长"));
    EXPECT_EQ(0u, TypingWeightsOf({{U"中国", 10}}, KnownAndListed()).listedOnly.at(U"行长"));
}

// At equal weight a corpus text goes before a known word, and that before a listed word.
TEST_F(Phrases, ListedWordsFollowCorpusTextsOfEqualWeight) {
    TypingWeights typed{{{U"中国", 400}}, {{U"行长", 400}, {U"长城", 401}}, {}};
    PhraseSelectionStats stats;
    std::vector<PhraseEntry> phrases =
        SelectPhrases(typed, KnownAndListed(), {}, m_chars, m_gbk, 1000, &stats);
    std::vector<std::u32string> order;
    for (const PhraseEntry& phrase : phrases)
        order.push_back(phrase.text);
    EXPECT_EQ((std::vector<std::u32string>{U"银行", U"长城", U"中国", U"好象", U"行长", U"朝阳"}),
              order);
    EXPECT_EQ(2u, stats.listedOnly);
}

// Technical weight adds to a phrase of any source; a term no other source has enters with it
// alone, after the listed words at equal weight.
TEST_F(Phrases, TechnicalWeightsAddToAPhraseOrBringATermOfItsOwn) {
    TypingWeights typed{{{U"中国", 400}}, {{U"行长", 400}}, {{U"中国", 10}, {U"行长", 5},
                                                          {U"中国银行", 405}}};
    PhraseSelectionStats stats;
    std::vector<PhraseEntry> phrases =
        SelectPhrases(typed, KnownAndListed(), {}, m_chars, m_gbk, 1000, &stats);
    std::vector<std::pair<std::u32string, std::uint64_t>> order;
    for (const PhraseEntry& phrase : phrases)
        order.emplace_back(phrase.text, phrase.weight);
    const std::vector<std::pair<std::u32string, std::uint64_t>> want = {
        {U"银行", 22074}, {U"中国", 410}, {U"行长", 405}, {U"中国银行", 405},
        {U"好象", 400},   {U"朝阳", 99}};
    EXPECT_EQ(want, order);
    EXPECT_EQ(1u, stats.technicalOnly);
    EXPECT_EQ(1u, stats.listedOnly);
}

// The gain reorders words only within a factor of 1.5: 银行 (600, in compounds of 600) passes
// 中国 (800, alone) but not 朝阳 (901). 银行卡 has no reading for 卡 here and drops out.
TEST_F(Phrases, TypingWeightsRankTheSelectedPhrases) {
    TextWeights corpus = {{U"银行", 600}, {U"银行卡", 600}, {U"中国", 800}, {U"朝阳", 901}};
    PhraseSelectionStats stats;
    std::vector<PhraseEntry> phrases =
        SelectPhrases(TypingWeightsOf(corpus, KnownOnly()), KnownOnly(), {}, m_chars, m_gbk, 1000,
                      &stats);
    std::vector<std::u32string> order;
    for (const PhraseEntry& phrase : phrases)
        order.push_back(phrase.text);
    EXPECT_EQ((std::vector<std::u32string>{U"朝阳", U"银行", U"中国", U"好象"}), order);
}

TEST_F(Phrases, MergesCorpusTextsThatBecomeEqualInSimplifiedScript) {
    ScriptConverter toSimplified;
    toSimplified.AddDictionary({{U"國", {U"国"}}, {U"銀", {U"银"}}});
    std::vector<EssayEntry> essay = {{"中國", 100}, {"中国", 7}, {"銀行", 3}, {"😀笑", 50},
                                     {"中", 1}};
    TextWeights corpus = SimplifyCorpus(essay, toSimplified, m_gbk);
    EXPECT_EQ((TextWeights{{U"中国", 107}, {U"银行", 3}, {U"中", 1}}), corpus);
    auto frequencies = CharTextFrequencies({{U"中中国", 10}, {U"中", 1}});
    EXPECT_EQ(11u, frequencies.at(U'中'));  // a text counts once per character
    EXPECT_EQ(10u, frequencies.at(U'国'));
}

}  // namespace
}  // namespace zlt::datagen
