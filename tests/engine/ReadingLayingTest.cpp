// Laying a phrase's readings over typed letters and checking typed separators against the
// syllable ends: the layings found, their bounds, and that no flag is read or written outside
// the arrays the caller gave.
#include "ReadingLaying.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CharDataFixture.h"

namespace {

// Readings as the data spells them. 皮, 你 and 阿 carry made-up readings that prefix one
// another, to steer the laying through its choices; 空 has an empty reading, as damaged data
// could give.
const std::vector<std::string> kReadings = {
    "长 chang2 zhang3", "中 zhong1 zhong4", "国 guo2", "光 guag1", "西 xi1",  "安 an1",
    "先 xian1",         "八 ba1",           "皮 p pa", "你 n m",   "阿 a aa", "空 1",
};

class ReadingLayingTest : public testing::Test {
  protected:
    void SetUp() override {
        m_folder.Write("ch2pypz1.bin", AsText(PinyinZiFileBytes(kReadings, PinyinZiTones::Mask8)));
        m_dict.LoadPinyinZiTables(m_folder.Folder().c_str());
    }

    TempFolder m_folder;
    CDictTop m_dict;
};

// Flags are filled with this before a laying, so one left uncleared shows.
constexpr uint8_t kStaleFlag = 0xEE;
constexpr int kWholeTarget = INT_MIN;

struct LaidResult {
    bool laid;
    std::string shape;  // the target with '|' after each syllable end, '?' after a stale flag
};

// The flags live in an array of exactly clearLen bytes, so a write past it is caught by the
// sanitizer build.
LaidResult Lay(CDictTop& dict, const std::string& phrase, const std::string& target, int clearLen) {
    if (clearLen == kWholeTarget) {
        clearLen = static_cast<int>(target.size());
    }
    std::vector<uint8_t> ends(static_cast<size_t>(std::max(clearLen, 0)), kStaleFlag);
    LaidResult result;
    result.laid = EnumerateCharCombinations(dict, AString(phrase.c_str()), target.c_str(), clearLen,
                                            ends.data());
    for (size_t i = 0; i < target.size(); ++i) {
        result.shape += target[i];
        if (i < ends.size() && ends[i] != 0) {
            result.shape += ends[i] == 1 ? '|' : '?';
        }
    }
    return result;
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct LayCase {
    const char* phrase;  // UTF-8 here, GBK when laid
    const char* target;
    int clearLen;
    bool laid;
    const char* shape;
};

const LayCase kLayCases[] = {
    {"长", "zhang", kWholeTarget, true, "zhang|"},
    {"长长", "zhangchang", kWholeTarget, true, "zhang|chang|"},
    {"中国", "zhongguoren", kWholeTarget, true, "zhong|guo|ren"},
    // 皮 moves on to pa when 你 fits nowhere after p; 你 must start again from n.
    {"皮你", "pan", kWholeTarget, true, "pa|n|"},
    {"皮你", "pm", kWholeTarget, true, "p|m|"},
    {"光", "guang", kWholeTarget, true, "guang|"},
    {"光", "guag", kWholeTarget, true, "guag|"},
    {"中国a", "zhongguo", kWholeTarget, true, "zhong|guo|"},  // a lone last byte is no character
    {"", "zhong", kWholeTarget, true, "zhong"},
    {"中", "zho", kWholeTarget, false, "zho"},
    {"中", "", kWholeTarget, false, ""},
    {"中国", "zhongchang", kWholeTarget, false, "zhongchang"},
    {"中字", "zhongzi", kWholeTarget, false, "zhongzi"},  // 字 has no readings
    {"空", "kong", kWholeTarget, false, "kong"},
    {"空国", "guo", kWholeTarget, false, "guo"},
    {"国空", "guo", kWholeTarget, false, "guo"},
    // The laying must fit in the flags the caller gave.
    {"中国", "zhongguo", 6, false, "zhongguo"},
    {"中", "zhongguo", 5, true, "zhong|guo"},
    {"中", "zhong", 0, false, "zhong"},
    {"中", "zhong", -3, false, "zhong"},
};

TEST_F(ReadingLayingTest, LaysTheFirstFittingReadingOfEachCharacter) {
    for (const LayCase& c : kLayCases) {
        SCOPED_TRACE(testing::Message()
                     << c.phrase << " over " << c.target << " in " << c.clearLen);
        const LaidResult result = Lay(m_dict, Gbk(c.phrase), c.target, c.clearLen);
        EXPECT_EQ(c.laid, result.laid);
        EXPECT_EQ(c.shape, result.shape);
    }
}

TEST_F(ReadingLayingTest, FixtureHoldsAnEmptyReading) {
    AStringArray readings;
    ASSERT_EQ(1, m_dict.GetReadings(PairKey("空"), readings, false));
    EXPECT_EQ(0, readings[0].GetByteLength());
}

TEST_F(ReadingLayingTest, NullTargetOrFlagsLayNothing) {
    uint8_t ends[8] = {};
    EXPECT_FALSE(EnumerateCharCombinations(m_dict, AString(Gbk("中").c_str()), nullptr, 8, ends));
    EXPECT_FALSE(
        EnumerateCharCombinations(m_dict, AString(Gbk("中").c_str()), "zhong", 8, nullptr));
}

struct LayBoundCase {
    const char* what;
    std::string phrase;
    std::string target;
    bool laid;
};

TEST_F(ReadingLayingTest, LongPhrasesAndManyLayingsStayBounded) {
    const std::string ba = Gbk("八");
    const std::string a = Gbk("阿");
    const LayBoundCase cases[] = {
        {"longest phrase", Repeat(ba, kMaxLaidPhraseChars), Repeat("ba", kMaxLaidPhraseChars),
         true},
        {"one character too many", Repeat(ba, kMaxLaidPhraseChars + 1),
         Repeat("ba", kMaxLaidPhraseChars + 1), false},
        {"200 typed letters", Repeat(ba, 100), Repeat("ba", 100), true},
        {"laid at the first try", Repeat(a, kMaxLaidPhraseChars), Repeat("a", 200), true},
        // Every laying of a and aa fails at the b; there are billions of them.
        {"too many layings", Repeat(a, 60), Repeat("a", 59) + "b", false},
    };
    for (const LayBoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LaidResult result = Lay(m_dict, c.phrase, c.target, kWholeTarget);
        EXPECT_EQ(c.laid, result.laid);
        EXPECT_EQ(std::string::npos, result.shape.find('?'));
    }
}

// "xi|an|": the text "xian" with syllable ends after its letters 1 and 3. The text and the
// flags are exactly as long as the text, so a read past them is caught by the sanitizer build.
struct LaidText {
    std::vector<char> text;
    std::vector<uint8_t> ends;
};

LaidText ParseLaid(const std::string& laid) {
    LaidText out;
    for (char ch : laid) {
        if (ch == '|') {
            out.ends.back() = 1;
        } else {
            out.text.push_back(ch);
            out.ends.push_back(0);
        }
    }
    return out;
}

int ConflictOf(const std::string& typed, const std::string& laid) {
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText(typed.c_str(), -1);
    const LaidText text = ParseLaid(laid);
    return SeparatorConflict(buffer, text.text.data(), static_cast<int>(text.text.size()),
                             text.ends.data());
}

struct ConflictCase {
    const char* typed;
    const char* laid;
    int want;
};

const ConflictCase kConflictCases[] = {
    {"xian", "xi|an|", 0},
    {"xian", "xian|", 0},
    {"xi'an", "xi|an|", 0},
    {"xi'an", "xian|", 1},
    {"xia'n", "xi|an|", 1},
    {"fang'an", "fang|an|", 0},
    {"fan'gan", "fang|an|", 1},
    {"xxi'an", "xi|an|", 0},    // the end one letter before: a letter typed too many
    {"ian'an", "xian|an|", 0},  // the end one letter after: a letter left out
    {"xi'anx", "xian|", 1},
    {"'xi''an'", "xi|an|", 0},  // leading, doubled and trailing apostrophes
    {"xian'", "xian|", 0},
    {"xi'an", "", 1},
    {"xian", "", 0},
    {"", "xi|an|", 0},
    // Separators past the end of the text have no syllable end there.
    {"xian'an", "xian|", 1},
    {"xian'a", "xi|an|", 1},
    {"a'b", "a|b|", 0},
};

TEST(SeparatorConflict, EachSeparatorNeedsASyllableEndNearIt) {
    for (const ConflictCase& c : kConflictCases) {
        SCOPED_TRACE(testing::Message() << c.typed << " against " << c.laid);
        EXPECT_EQ(c.want, ConflictOf(c.typed, c.laid));
    }
}

TEST(SeparatorConflict, TwoHundredTypedLettersAgainstLongAndShortTexts) {
    const std::string typed = Repeat("ba'", 100);
    EXPECT_EQ(0, ConflictOf(typed, Repeat("ba|", 100)));
    EXPECT_EQ(1, ConflictOf(typed, Repeat("ba|", 5)));
    EXPECT_EQ(0, ConflictOf(Repeat("ba", 100), ""));
    EXPECT_EQ(1, ConflictOf(typed, ""));
}

TEST(SeparatorConflict, NullTextOrFlagsConflictWithAnySeparator) {
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText("xi'an", -1);
    const uint8_t ends[4] = {0, 1, 0, 1};
    EXPECT_EQ(1, SeparatorConflict(buffer, nullptr, 4, ends));
    EXPECT_EQ(1, SeparatorConflict(buffer, "xian", 4, nullptr));
    EXPECT_EQ(0, SeparatorConflict(buffer, "xian", 4, ends));
}

struct DropCase {
    const char* phrase;
    const char* typed;
    int conflict;
};

// How the phrase searches use the pair: lay the phrase over the typed letters, then check
// the user's separators against that laying.
const DropCase kDropCases[] = {
    {"西安", "xi'an", 0},
    {"先", "xi'an", 1},
    {"先", "xian", 0},
    {"长安", "zhang'an", 0},
};

TEST_F(ReadingLayingTest, APhraseThatCutsTheLettersElsewhereConflicts) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(testing::Message() << c.phrase << " typed " << c.typed);
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(c.typed, -1);
        uint8_t ends[kPinyinBufferMaxKeys + 1];
        ASSERT_TRUE(EnumerateCharCombinations(m_dict, AString(Gbk(c.phrase).c_str()), buffer.keys,
                                              buffer.length, ends));
        EXPECT_EQ(c.conflict, SeparatorConflict(buffer, buffer.keys, buffer.length, ends));
    }
}

}  // namespace
