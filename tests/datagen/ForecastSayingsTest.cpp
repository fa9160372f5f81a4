// The forecast's sayings: the packaged JSON literals and the rules built from them.
#include "ForecastSayings.h"

#include <gtest/gtest.h>

namespace zlt::datagen {
namespace {

// Only the first JSON.parse literal is read, so the later ["z"] is ignored. A flat array gives one
// group, and an array of arrays gives one group per inner array. A missing or unclosed literal
// fails and leaves the groups empty.
TEST(ForecastSayings, ReadsTheStringArraysOfTheFirstJsonLiteral) {
    struct Case {
        const char* what;
        std::string script;
        bool ok;
        std::vector<std::vector<std::string>> want;
    };
    const Case cases[] = {
        {"flat list", "x=JSON.parse('{\"a\":[\"p\",\"q\"]}');JSON.parse('[\"z\"]')", true,
         {{"p", "q"}}},
        {"pairs", "JSON.parse('{\"a\":[[\"r\",\"s\"],[\"t\",\"u\"]]}')", true,
         {{"r", "s"}, {"t", "u"}}},
        {"no literal", "module.exports={}", false, {}},
        {"unclosed literal", "JSON.parse('[\"a\"]", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> groups;
        EXPECT_EQ(c.ok, ReadJsonStringGroups(c.script, &groups));
        EXPECT_EQ(c.want, groups);
    }
}

class ForecastSayingRules : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_gbk.Load("CP936", &error)) << error;
    }
    DoubleByteCodePage m_gbk;
    ForecastFileContent m_content;
    SayingCounts m_counts;
};

TEST_F(ForecastSayingRules, IdiomsSplitTwoAndTwoUnderTheirFirstCharacter) {
    // Of the six inputs, two idioms are kept. The repeat, the five-character text, the ASCII text
    // and the one starting with an emoji GBK cannot encode are left out, which makes four.
    AddIdiomRules({"一心一意", "一心一意", "三心二意", "不三不四的", "abcd", "\xF0\x9F\x98\x80" "三四五"},
                  m_gbk, &m_content, &m_counts);
    EXPECT_EQ(2u, m_counts.idioms);
    EXPECT_EQ(4u, m_counts.idiomsLeftOut);
    const ForecastSection& section = m_content.sections[kSectionSayings];
    ASSERT_EQ(2, section.rules.GetSize());
    const ForecastRuleNode& rule = *section.rules[0];
    EXPECT_EQ(kRuleSequence, rule.type);
    EXPECT_EQ(1, rule.split);
    ASSERT_EQ(2, rule.children.GetSize());
    // The children hold the idiom's two halves.
    EXPECT_EQ(AString("\xD2\xBB\xD0\xC4"), rule.children[0]->text);  // 一心
    EXPECT_EQ(AString("\xD2\xBB\xD2\xE2"), rule.children[1]->text);  // 一意
    // There is one index entry per first character, 一 and 三, each pointing at its own rule.
    ASSERT_EQ(2u, section.index.size());
    EXPECT_EQ(0xBBD2, section.index[0].key);  // 一, lead byte low
    EXPECT_EQ(std::vector<std::uint32_t>{0}, section.index[0].ruleNumbers);
}

TEST_F(ForecastSayingRules, TwoPartSayingsCycleWithAChoiceOfAnswers) {
    // An answer holding "；" becomes a choice of answers. The last pair has nothing but the
    // separator and is left out.
    AddTwoPartSayingRules({{"阿斗当皇帝", "软弱无能"}, {"阿二炒年糕", "费力不讨好；费劲不落好"},
                           {"坏", "；"}},
                          m_gbk, &m_content, &m_counts);
    EXPECT_EQ(2u, m_counts.twoPartSayings);
    EXPECT_EQ(1u, m_counts.twoPartSayingsLeftOut);
    const ForecastSection& section = m_content.sections[kSectionTwoPartSayings];
    ASSERT_EQ(2, section.rules.GetSize());
    const ForecastRuleNode& plain = *section.rules[0];
    EXPECT_EQ(kRuleCyclic, plain.type);
    // The first part ends with "-" before the answer, and a single answer stays a literal.
    EXPECT_STREQ("-", plain.children[0]->endChars);
    EXPECT_EQ(kRuleLiteral, plain.children[1]->type);
    const ForecastRuleNode& choice = *section.rules[1]->children[1];
    EXPECT_EQ(kRuleAlternatives, choice.type);
    EXPECT_EQ(2, choice.children.GetSize());

    // The built content must survive a write and a read of the forecast file.
    std::vector<std::uint8_t> bytes;
    WriteForecastFile(m_content, bytes);
    ForecastFileContent read;
    std::string error;
    EXPECT_TRUE(ReadForecastFile(bytes.data(), bytes.size(), read, error)) << error;
}

}  // namespace
}  // namespace zlt::datagen
