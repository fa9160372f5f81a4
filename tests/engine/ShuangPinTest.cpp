#include "ShuangPin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShuangPinKeyCase {
    int scheme;
    const char* keys;
    const char* want;
};

// Every final key of each scheme, both sides of every row that depends on the initial
// key, syllables without initial (o plus a final key), and keys no table knows.
const ShuangPinKeyCase kShuangPinKeyCases[] = {
    // Scheme 0.
    {0, "b;", "bing"},
    {0, "ba", "ba"},
    {0, "me", "me"},
    {0, "bi", "bi"},
    {0, "bu", "bu"},
    {0, "db", "dou"},
    {0, "xc", "xiao"},
    {0, "ld", "liang"},
    {0, "gd", "guang"},
    {0, "id", "chuang"},
    {0, "mf", "men"},
    {0, "fg", "feng"},
    {0, "bh", "bang"},
    {0, "dj", "dan"},
    {0, "hk", "hao"},
    {0, "ll", "lai"},
    {0, "tm", "tian"},
    {0, "nn", "nin"},
    {0, "do", "duo"},
    {0, "uo", "shuo"},
    {0, "bo", "bo"},
    {0, "jp", "jun"},
    {0, "nq", "niu"},
    {0, "br", "ber"},
    {0, "gr", "guan"},
    {0, "js", "jiong"},
    {0, "ds", "dong"},
    {0, "lt", "lue"},
    {0, "gv", "gui"},
    {0, "lv", "lv"},
    {0, "jw", "jia"},
    {0, "gw", "gua"},
    {0, "bx", "bie"},
    {0, "hy", "huai"},
    {0, "ny", "nv"},
    {0, "bz", "bei"},
    {0, "b,", "bian"},  // a key no row names
    {0, "B1", "Bian"},
    {0, "ii", "chi"},
    {0, "ui", "shi"},
    {0, "vi", "zhi"},
    {0, "vh", "zhang"},
    {0, "oa", "a"},
    {0, "oe", "e"},
    {0, "oj", "an"},
    {0, "ok", "ao"},
    {0, "ol", "ai"},
    {0, "ob", "ou"},
    {0, "oz", "ei"},
    {0, "of", "en"},
    {0, "og", "eng"},
    {0, "oh", "ang"},
    {0, "or", "er"},
    {0, "oo", "o"},
    {0, "er", "e'r"},
    {0, "uidj", "shi'dan"},
    {0, "vsgo", "zhong'guo"},
    {0, "aa", "a'a"},
    {0, ";;", "ing'ing"},
    {0, "uidjx", "shi'dan'x"},  // an initial at the end stays as its letters
    {0, "uidju", "shi'dan'sh"},
    {0, "b'a", "b'a"},
    {0, "ui'dj", "shi'dan"},  // no second apostrophe
    {0, "'ui", "'shi"},
    // Lone keys, empty keys and wildcards.
    {0, "a", "a"},
    {0, "e", "e"},
    {0, "o", "o"},
    {0, "b", "b"},
    {0, "i", "i"},
    {0, "?", "?"},
    {0, "", ""},
    {0, "ui?j", "ui'j"},
    {1, "??", "''"},
    // Scheme 2: 'e' starts a syllable, and r and y differ from scheme 0.
    {2, "er", "er"},
    {2, "e", "e"},
    {2, "ee", "ee"},
    {2, "or", "uan"},
    {2, "gr", "guan"},
    {2, "by", "bing"},
    {2, "hy", "huai"},
    {2, "uidj", "shi'dan"},
    {2, "ii", "chi"},
    {2, "oj", "an"},
    {2, "ae", "a'e"},
    // Scheme 1: i and u swap, and its own final table.
    {1, "ui", "chi"},
    {1, "ii", "shi"},
    {1, "vi", "zhi"},
    {1, "ba", "ba"},
    {1, "lb", "lia"},
    {1, "gb", "gua"},
    {1, "gc", "guan"},
    {1, "hd", "hao"},
    {1, "bf", "ban"},
    {1, "bg", "bang"},
    {1, "lh", "liang"},
    {1, "gh", "guang"},
    {1, "bj", "bian"},
    {1, "jk", "jiao"},
    {1, "bl", "bin"},
    {1, "bm", "bie"},
    {1, "ln", "liu"},
    {1, "do", "duo"},
    {1, "bo", "bo"},
    {1, "dp", "dou"},
    {1, "bq", "bing"},
    {1, "oq", "er"},
    {1, "br", "ben"},
    {1, "bs", "bai"},
    {1, "bt", "beng"},
    {1, "gv", "gui"},
    {1, "nv", "nv"},
    {1, "bw", "bei"},
    {1, "xx", "xue"},
    {1, "hx", "huai"},
    {1, "jy", "jiong"},
    {1, "dy", "dong"},
    {1, "dz", "dun"},
    {1, "of", "an"},
    {1, "od", "ao"},
    {1, "op", "ou"},
    {1, "b;", "b"},  // no final for keys the table lacks
    {1, "uidj", "chi'dian"},
    {1, "er", "e'r"},
    // A scheme number the setting should never hold is scheme 0.
    {7, "ny", "nv"},
    {-1, "or", "er"},
};

TEST(ShuangPin, ExpandsKeyPairsIntoSyllables) {
    for (const ShuangPinKeyCase& c : kShuangPinKeyCases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " keys " << c.keys);
        AString keys(c.keys);
        ExpandShuangPin(keys, c.scheme);
        EXPECT_STREQ(c.want, keys.GetString());
    }
}

struct FinalCase {
    int scheme;
    char initialKey;
    char finalKey;
    const char* want;
};

const FinalCase kFinalCases[] = {
    {0, 'b', '?', ""},    {2, 'b', '?', ""},  {0, 'b', '\0', "ian"}, {0, 'a', 'r', "er"},
    {2, 'a', 'r', "uan"}, {2, 'e', 'r', "r"}, {0, 'w', 'y', "uai"},  {0, 'j', 'y', "v"},
    {2, 'j', 'y', "ing"}, {1, 'b', '?', ""},  {1, 'm', 'q', "ing"},  {1, 'f', 'q', "er"},
    {1, 'b', 'a', "a"},   {1, 'b', '\0', ""},
};

TEST(ShuangPin, FinalTablesLookAtTheKeyTypedBefore) {
    for (const FinalCase& c : kFinalCases) {
        SCOPED_TRACE(testing::Message()
                     << "scheme " << c.scheme << " " << c.initialKey << "+" << c.finalKey);
        AString out("stale");
        if (c.scheme == kShuangPinScheme1) {
            ShuangPinFinalsB(c.initialKey, c.finalKey, out);
        } else {
            ShuangPinFinalsA(c.scheme, c.initialKey, c.finalKey, out);
        }
        EXPECT_STREQ(c.want, out.GetString());
    }
}

TEST(ShuangPin, LongKeyStringsExpandWholeAndInOrder) {
    std::string keys;
    std::string want;
    for (int i = 0; i < 100; ++i) {
        keys += i % 2 == 0 ? "vh" : "oj";
        want += i % 2 == 0 ? "zhang" : "an";
        want += i < 99 ? "'" : "";
    }
    AString text(keys.c_str());
    ExpandShuangPin(text, kShuangPinScheme0);
    EXPECT_EQ(want, std::string(text.GetString()));
}

}  // namespace
