// The inputs answered without a search: the symbol list, the one-key list, exact keys,
// full-width punctuation and the hints for inputs that find nothing.
#include <gtest/gtest.h>

#include "SearchFixture.h"

namespace {

class ExactKeysAndPunctuation : public SearchFixture {
  protected:
    // Runs LookupSpecialInput on a fresh buffer holding the keys, with mode 0 and a null last
    // argument.
    CandidateArray Special(const char* keys) {
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(keys, -1);
        CandidateArray out;
        engine.LookupSpecialInput(buffer, out, 0, nullptr);
        return out;
    }
};

// No file is written, yet a lone "v" yields 338 symbols, and each candidate keeps "v" as its
// pinyin key.
TEST_F(ExactKeysAndPunctuation, LoneVGivesTheSymbolList) {
    Open();
    const CandidateArray symbols = Special("v");
    ASSERT_EQ(338, symbols.GetSize());
    AString text;
    engine.BuildCandidateText(symbols[0], text);
    EXPECT_EQ(Gbk("，"), text.GetString());
    engine.BuildCandidateText(symbols[337], text);
    EXPECT_EQ(Gbk("︴"), text.GetString());
    EXPECT_STREQ("v", symbols[100].pinyinKey);
}

// One candidate per character on the letter's line, in file order.
TEST_F(ExactKeysAndPunctuation, OneLetterGivesItsOneKeyList) {
    folder.Write("py_1key.dic", "b\n" + Gbk("不吧") + "\n");
    Open();
    const CandidateArray chars = Special("b");
    ASSERT_EQ(2, chars.GetSize());
    AString text;
    engine.BuildCandidateText(chars[1], text);
    EXPECT_EQ(Gbk("吧"), text.GetString());
    EXPECT_EQ(0, Special("c").GetSize());  // no entry: nothing
}

struct HintCase {
    const char* keys;
    int chinese;
    const char* wantUtf8;  // null: no hint
};

const HintCase kHintCases[] = {
    {"zhongguorenminzhongguoren", 0, "Perhaps you should type ESC to clear input buffer."},
    {"zhongguorenminzhongguoren", 1, "你也许应按ESC重开始输入."},
    {"jvan", 0, "“van”应为“uan”"},
    {"jvn", 0, "“vn”应为“un”"},
    {"lun", 0, "吕 input as “lv”; not “lu”"},
    {"lun", 1, "吕输为“lv”而非“lu”"},
    {"nuer", 1, "女输为“nv”而非“nu”"},
    {"van", 0, nullptr},  // the v-mode letter in front is no misspelling
    {"zhongguo", 0, nullptr},
    {"????", 0, nullptr},
    {"l?u", 0, nullptr},
};

// The tip starts as "stale", so an input with no hint must also clear it; ChnUI picks the language
// of the hint.
TEST_F(ExactKeysAndPunctuation, HintsForInputsThatFindNothing) {
    for (const HintCase& c : kHintCases) {
        SCOPED_TRACE(c.keys);
        settings[ImeIndex::ChnUI] = c.chinese;
        AString tip("stale");
        EXPECT_EQ(c.wantUtf8 != nullptr, engine.PromptInputError(AString(c.keys), tip));
        EXPECT_EQ(c.wantUtf8 ? c.wantUtf8 : "", Utf8Of(tip));
    }
}

// The lambda packs the low byte of the code first into two-byte text, and a zero code gives an
// empty string. Successive double quotes alternate, a letter has no full-width form, and -1 defers
// to UseChnPunctMark.
TEST_F(ExactKeysAndPunctuation, QuotesAlternateAndMarksFollowTheSetting) {
    auto mark = [&](char c, int chinese) {
        const uint16_t code = engine.ToFullWidthPunct(c, chinese);
        const char text[3] = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8), 0};
        return std::string(code ? text : "");
    };
    EXPECT_EQ(Gbk("“"), mark('"', 1));
    EXPECT_EQ(Gbk("”"), mark('"', 1));
    EXPECT_EQ(Gbk("“"), mark('"', 0));
    EXPECT_EQ(Gbk("‘"), mark('\'', 1));
    EXPECT_EQ(Gbk("￥"), mark('$', 1));
    EXPECT_EQ(Gbk("＄"), mark('$', 0));
    EXPECT_EQ(Gbk("《"), mark('<', 1));
    EXPECT_EQ(Gbk("＜"), mark('<', 0));
    EXPECT_EQ("", mark('a', 1));
    settings[ImeIndex::UseChnPunctMark] = 1;
    EXPECT_EQ(Gbk("、"), mark('\\', -1));
}

// "lvedi" finds the phrase stored as "lue di" only by respelling; input with no syllable, or with
// no stored phrase, gives nothing.
TEST_F(ExactKeysAndPunctuation, ExactKeyLookupsRespellAsTyped) {
    WriteDictionary("lve 略\nnve 虐\nlue 掠\ndi 地\n", "略地 lue di 10\n女 nv 5\n");
    Open();
    auto phrases = [&](const char* keys, int mode) {
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(keys, -1);
        CandidateArray out;
        engine.LookupExactKey(buffer, out, mode, nullptr);
        return out.GetSize();
    };
    EXPECT_EQ(1, phrases("lvedi", 1));  // looked up as luedi
    EXPECT_EQ(0, phrases("xyz", 0));    // no syllable
    EXPECT_EQ(0, phrases("zhongguoren", 0));
}

}  // namespace
