// The candidate search on a small dictionary: typed inputs with the candidates expected at
// the top, for full pinyin, shortened finals, initials, fuzzy pairs, typos and ShuangPin,
// and inputs that find nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzyVariants.h"
#include "SearchFixture.h"

namespace {

// Inputs whose first candidates are fixed; later candidates may follow in any order.
struct TopCase {
    const char* keys;
    std::vector<std::string> top;
};

class CandidateSearch : public SearchFixture {
  protected:
    // The texts (UTF-8) of the candidates of typed keys, as the rebuild's lookup gives them.
    std::vector<std::string> Lookup(const char* keys, int count = 0) {
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys), candidates);
        std::vector<std::string> texts;
        AString text;
        for (int i = 0; i < candidates.GetSize() && (count <= 0 || i < count); ++i) {
            engine.BuildCandidateText(candidates[i], text);
            texts.push_back(Utf8Of(text));
        }
        return texts;
    }

    void ExpectTop(const TopCase& c) {
        SCOPED_TRACE(c.keys);
        const std::vector<std::string> got = Lookup(c.keys);
        ASSERT_GE(got.size(), c.top.size());
        EXPECT_EQ(c.top, std::vector<std::string>(got.begin(), got.begin() + c.top.size()));
    }

    // Whether the candidates of the keys hold text a and, after it, text b.
    bool ComesBefore(const char* keys, const char* a, const char* b) {
        const std::vector<std::string> texts = Lookup(keys);
        const auto first = std::find(texts.begin(), texts.end(), a);
        return first != texts.end() && std::find(first, texts.end(), b) != texts.end();
    }

    // Promotes the candidate of the keys whose text is given, as choosing it does; 1 when
    // the order changed.
    int PromoteFound(const char* keys, const char* wanted) {
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys), candidates);
        AString text;
        for (int i = 0; i < candidates.GetSize(); ++i) {
            engine.BuildCandidateText(candidates[i], text);
            if (Utf8Of(text) == wanted) {
                return candidates[i].kind == CAND_CHAR ? engine.PromoteChar(candidates[i])
                                                       : engine.PromotePhrase(candidates[i], 0);
            }
        }
        return 0;
    }

    void ExpectFound(const char* keys, const std::string& want, int withinFirst = 0) {
        SCOPED_TRACE(keys);
        const std::vector<std::string> got = Lookup(keys, withinFirst);
        EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want;
    }
};

const TopCase kFullPinyinCases[] = {
    {"zhongguo", {"中国", "中国人", "中国人民"}},  // the exact phrase key first
    {"zhongguoren", {"中国人", "中国人民", "中国"}},
    {"zhongguorenmin", {"中国人民"}},
    {"nihao", {"你好", "你", "泥"}},
    {"beijing", {"北京", "北", "被"}},
    {"yinhang", {"银行"}},
    {"yinxing", {"银行"}},  // the phrase's second reading
    {"zhong", {"中", "种", "重"}},  // one syllable: its characters in list order
    {"xian", {"鲜", "先"}},
    {"hiu", {"会", "回"}},  // hiu is typed for hui
    {"zhonghuarenmingongheguo", {"中华人民共和国"}},
    {"zhonguo", {"中国"}},  // a missing letter: the longest prefix still leads there
    {"shijian", {"时间"}},
    {"lvse", {"绿色"}},
};

TEST_F(CandidateSearch, FullPinyinFindsPhrasesAndCharacters) {
    Open();
    for (const TopCase& c : kFullPinyinCases) {
        ExpectTop(c);
    }
}

TEST_F(CandidateSearch, ShortenedInputsFindTheFirstSyllableAndItsPhrases) {
    Open();
    ExpectTop({"zhongg", {"中", "种", "重"}});
    ExpectFound("zhongg", "中国", 10);
    ExpectTop({"yinh", {"银", "因", "音"}});
    ExpectFound("yinh", "银行", 10);
    ExpectFound("beij", "北京", 10);
    ExpectFound("zhongguor", "中国人", 3);
}

const TopCase kInitialsCases[] = {
    {"zg", {"中国"}},
    {"bj", {"北京"}},
    {"zgr", {"中国人"}},
    {"yh", {"银行"}},
    {"wm", {"我们"}},
    {"zhrmghg", {"中华人民共和国"}},  // first letters of a long phrase
    {"zgren", {"中国人"}},  // initials ending in a full syllable
    {"bjing", {"北京"}},
};

TEST_F(CandidateSearch, InitialsFindPhrases) {
    Open();
    for (const TopCase& c : kInitialsCases) {
        ExpectTop(c);
    }
}

TEST_F(CandidateSearch, InputsThatFindNothing) {
    Open();
    for (const char* keys : {"", "xyz", "qqqqqqqq", "''''", "1234"}) {
        SCOPED_TRACE(keys);
        EXPECT_TRUE(Lookup(keys).empty());
    }
}

TEST_F(CandidateSearch, NoCandidateIsOfferedTwice) {
    Open();
    for (const char* keys : {"zhongguo", "zhongg", "zg", "zhongguoremnin", "shuojianbuxian", "xian",
                             "zhonghuarenmingonghegou", "yinh"}) {
        SCOPED_TRACE(keys);
        std::vector<std::string> got = Lookup(keys);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got.end(), std::adjacent_find(got.begin(), got.end()));
    }
}

// Each fuzzy pair: a spelling that finds the candidate only while its pair is on.
struct FuzzyCase {
    ImeIndex pair;
    const char* keys;
    const char* want;
};

const FuzzyCase kFuzzyCases[] = {
    {ImeIndex::zhz_fuzzy, "zanzhang", "站长"}, {ImeIndex::chc_fuzzy, "cangcheng", "长城"},
    {ImeIndex::shs_fuzzy, "sijian", "时间"},   {ImeIndex::ln_fuzzy, "lanjing", "南京"},
    {ImeIndex::lr_fuzzy, "lenmin", "人民"},    {ImeIndex::an_fuzzy, "chancheng", "常"},
    {ImeIndex::en_fuzzy, "rengmin", "认"},     {ImeIndex::in_fuzzy, "xingqing", "心情"},
};

TEST_F(CandidateSearch, EachFuzzyPairWidensOnlyWhenOn) {
    Open();
    for (const FuzzyCase& c : kFuzzyCases) {
        for (int on = 0; on < 2; ++on) {
            SCOPED_TRACE(testing::Message() << c.keys << " on=" << on);
            settings[ImeIndex::fuzziPY] = on;
            settings[c.pair] = on;
            const std::vector<std::string> got = Lookup(c.keys);
            EXPECT_EQ(on == 1, std::find(got.begin(), got.end(), c.want) != got.end());
        }
        settings[c.pair] = 0;
    }
}

TEST_F(CandidateSearch, FuzzyVariantsMergeEvenlyAfterTheTypedSpelling) {
    settings[ImeIndex::fuzziPY] = 1;
    settings[ImeIndex::zhz_fuzzy] = 1;
    Open();
    ExpectTop({"zan", {"咱", "站", "赞", "战"}});
    ExpectTop({"zhongguo", {"中国"}});
}

// The fuzzy variants of an input share the syllables before their first difference: every
// character of such a syllable is offered, once, by each lookup with fuzzy pinyin on and by a
// lookup with it off after one with it on.
TEST_F(CandidateSearch, FuzzyVariantsOfferEachCharacterOfASharedSyllableOnce) {
    // More characters than the first pages and the lists' first passes take.
    const std::vector<std::string> duo = {"多", "朵", "夺", "躲", "舵", "堕",
                                          "垛", "剁", "惰", "跺", "哆", "掇"};
    std::string syllables = std::string(kSearchSyllables) + "duo ";
    for (const std::string& c : duo) {
        syllables += c;
    }
    WriteDictionary((syllables + "\n").c_str(), kSearchPhrases);
    for (ImeIndex pair : {ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy}) {
        settings[pair] = 1;
    }
    Open();
    for (const int fuzzy : {1, 0, 1}) {
        settings[ImeIndex::fuzziPY] = fuzzy;
        for (const char* keys : {"duoshijian", "duozhongguoren", "duozhongguoren"}) {
            SCOPED_TRACE(testing::Message() << keys << " fuzzy=" << fuzzy);
            const std::vector<std::string> got = Lookup(keys);
            for (const std::string& c : duo) {
                EXPECT_EQ(1, std::count(got.begin(), got.end(), c)) << c;
            }
        }
    }
}

TEST_F(CandidateSearch, TyposInLongInputsStillFindThePhrase) {
    Open();
    for (const char* keys : {"zhonghuarenmingonghegou", "zhonghuarenmingpngheguo",
                             "zhonghuarenmingongheguoo"}) {
        ExpectFound(keys, "中华人民共和国", 10);
    }
    ExpectFound("zhongguoremnin", "中国人民", 10);
}

// One key replaced by its keyboard neighbour, anywhere in a long input, the first letters
// included: the phrase of the whole input comes first, before the phrases of the keys typed
// right before the slip; typed right, the same keys keep their own first candidates.
TEST_F(CandidateSearch, OneSlipOntoANeighbourKeyPutsThePhraseOfTheWholeInputFirst) {
    Open();
    const TopCase cases[] = {
        {"zhongguorenmim", {"中国人民", "中国人"}},  // the last key
        {"zhongguorebmin", {"中国人民"}},
        {"zhpngguorenmin", {"中国人民"}},  // inside the first syllable
        {"xhongguorenmin", {"中国人民"}},  // the first key
        {"zhonghuarenmingonghegup", {"中华人民共和国"}},
        {"zhongguorenmin", {"中国人民"}},  // typed right
        {"zhongguoren", {"中国人", "中国人民", "中国"}},
        // A letter left out is more than a neighbour slip: the keys before it lead.
        {"zhongguoremin", {"中国"}},
    };
    for (const TopCase& c : cases) {
        ExpectTop(c);
    }
}

// The typo search keeps its finds from one keystroke to the next; a promotion reorders the
// phrases of a key in place, and the next lookup must show the new order.
TEST_F(CandidateSearch, TypoFindsFollowAPromotionBetweenLookups) {
    WriteDictionary(kSearchSyllables, "中国人民 zhong guo ren min 20\n种过认敏 zhong guo ren min 19\n");
    Open();
    const char* typed = "zhongguorenmim";
    ASSERT_TRUE(ComesBefore(typed, "中国人民", "种过认敏"));
    ASSERT_EQ(1, PromoteFound(typed, "种过认敏"));
    EXPECT_TRUE(ComesBefore(typed, "种过认敏", "中国人民"));
}

// The prefix search keeps each index key's phrases, and the backward walk each syllable's
// characters, from one lookup to the next: a promotion between two lookups reorders them in
// place, and the next lookup must show the new order.
TEST_F(CandidateSearch, KeptPhrasesAndCharactersFollowAPromotionBetweenLookups) {
    struct PromotionCase {
        const char* keys;
        const char* first;     // before the promotion
        const char* promoted;  // behind `first` before, ahead of it after
    };
    const PromotionCase cases[] = {
        {"zhongguore", "中国人民", "种过认敏"},  // phrases of a longer key: the prefix search
        {"zhongguo", "中", "重"},               // characters of the walk's syllable
    };
    for (const PromotionCase& c : cases) {
        SCOPED_TRACE(c.keys);
        WriteDictionary(kSearchSyllables, "中国 zhong guo 30\n中国人民 zhong guo ren min 20\n"
                                          "种过认敏 zhong guo ren min 19\n");
        Open();
        ASSERT_TRUE(ComesBefore(c.keys, c.first, c.promoted));
        ASSERT_EQ(1, PromoteFound(c.keys, c.promoted));
        EXPECT_TRUE(ComesBefore(c.keys, c.promoted, c.first));
    }
}

struct ShuangPinCase {
    int scheme;
    const char* keys;
    const char* want;
};

const ShuangPinCase kShuangPinCases[] = {
    {0, "vsgo", "中国"}, {0, "nihk", "你好"}, {0, "bzj;", "北京"},
    {1, "vygo", "中国"}, {1, "nihd", "你好"}, {1, "bwjq", "北京"},
    {2, "vsgo", "中国"}, {2, "nihk", "你好"}, {2, "bzjy", "北京"},
};

TEST_F(CandidateSearch, EachShuangPinSchemeReachesThePhrase) {
    settings[ImeIndex::ShuangPin] = 1;
    Open();
    for (const ShuangPinCase& c : kShuangPinCases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme);
        settings[ImeIndex::ShuangPinScheme] = c.scheme;
        ExpectTop({c.keys, {c.want}});
    }
}

TEST_F(CandidateSearch, InputsBeginningWithShuoPutShuPhrasesLast) {
    // 数 also reads shuo; a walk that meets shuo puts its phrases after every other.
    WriteDictionary((std::string(kSearchSyllables) + "ci 次词\n").c_str(),
                    (std::string(kSearchPhrases) + "数次 shuo ci 30\n说词 shuo ci 10\n").c_str());
    Open();
    const std::vector<std::string> got = Lookup("shuocii");
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ("说词", got.front());
    EXPECT_EQ("数次", got.back());
}

}  // namespace

namespace {

TEST_F(CandidateSearch, OverLongInputsAreSearchedAsTheirFirstKeys) {
    Open();
    std::string keys;
    while (keys.size() < 255) {
        keys += "zhongguoren";
    }
    keys.resize(255);
    const std::vector<std::string> whole = Lookup(keys.c_str());
    EXPECT_EQ(Lookup(keys.substr(0, 200).c_str()), whole);
    EXPECT_EQ(Lookup(keys.substr(0, 46).c_str()), whole);
    EXPECT_FALSE(whole.empty());
}

TEST_F(CandidateSearch, OverLongInputsWithEveryFuzzyPairOnAreBounded) {
    Open();
    for (ImeIndex pair : {ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy,
                          ImeIndex::ln_fuzzy, ImeIndex::lr_fuzzy, ImeIndex::an_fuzzy,
                          ImeIndex::en_fuzzy, ImeIndex::in_fuzzy, ImeIndex::fuzziPY}) {
        settings[pair] = 1;
    }
    for (const char* unit : {"zhan", "lan", "n", "sh'", "ang"}) {
        std::string keys;
        while (keys.size() < 200) {
            keys += unit;
        }
        SCOPED_TRACE(unit);
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys.c_str()), candidates);
        EXPECT_LE(engine.m_fuzzyVariants.GetSize(), kMaxFuzzyVariants);
    }
}

}  // namespace

namespace {

TEST_F(CandidateSearch, SeparatorsDropPhrasesThatCutTheKeysElsewhere) {
    WriteDictionary((std::string(kSearchSyllables) + "xi 西\n").c_str(),
                    (std::string(kSearchPhrases) + "先人 xian ren 20\n西安人 xi an ren 10\n").c_str());
    Open();
    std::vector<std::string> got = Lookup("xianren");
    EXPECT_NE(std::find(got.begin(), got.end(), "先人"), got.end());
    got = Lookup("xi'anren");
    EXPECT_EQ(std::find(got.begin(), got.end(), "先人"), got.end());
    ASSERT_FALSE(got.empty());
    EXPECT_EQ("西安人", got.front());
}

// The prefix search's merge takes groups by ascending score; "generalFuzzyMatchDegree" 1
// passes over a group short of the typed keys that lies far from them, 2 every such group.
TEST_F(CandidateSearch, PrefixGroupsComeByScoreAndFollowTheMatchDegree) {
    struct DegreeCase {
        int degree;
        std::vector<std::string> keys;
        std::vector<int> scores;
    };
    const DegreeCase cases[] = {
        // zhongguo lands in slot 1 and zhongguoren then makes slot 0 current: on equal
        // scores slot 0 offers first.
        {0, {"zhongguoren", "zhongguorenmin", "zhongguo"}, {4, 18, 18}},
        {1, {"zhongguoren", "zhongguorenmin"}, {4, 18}},
        {2, {"zhongguoren", "zhongguorenmin"}, {4, 18}},
    };
    Open();
    for (const DegreeCase& c : cases) {
        SCOPED_TRACE(c.degree);
        settings[ImeIndex::generalFuzzyMatchDegree] = c.degree;
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(AString("zhongguore"));
        CandidateTextSet taken;
        ASSERT_TRUE(engine.SearchPrefixMatches(buffer, true, taken, 0));
        const PrefixSearchTables* tables = engine.PrefixTables(kPhraseIndexKind);
        std::vector<std::string> keys;
        std::vector<int> scores;
        for (int i = 0; i < tables->resultCount; ++i) {
            const PrefixResult& result = tables->results[i];
            keys.emplace_back(tables->groups[result.slot][result.group].pinyin);
            scores.push_back(result.score);
        }
        EXPECT_EQ(c.keys, keys);
        EXPECT_EQ(c.scores, scores);
    }
}

}  // namespace
