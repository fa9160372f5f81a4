// The poem section: which poems are chosen, and the cyclic rules and index built from them.
#include "ForecastPoems.h"

#include <gtest/gtest.h>

#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// Builds a PoemSource. The traditional flag is left at its default.
PoemSource Poem(const char* title, std::vector<std::string> paragraphs, std::size_t hits,
                bool inAnthology = false) {
    PoemSource poem;
    poem.title = title;
    poem.paragraphs = std::move(paragraphs);
    poem.hits = hits;
    poem.inAnthology = inAnthology;
    return poem;
}

std::vector<std::string> Titles(const std::vector<PoemSource>& poems) {
    std::vector<std::string> titles;
    for (const PoemSource& poem : poems)
        titles.push_back(poem.title);
    return titles;
}

// A limit of 2 keeps the two plain poems with the most hits, 江雪 (700) and 春晓 (500), so 山行 and 清明
// fall below it. 句 and 残篇 are passed over despite their higher hits. The anthology poem is added
// after the ranked ones with 0 hits.
TEST(ForecastPoems, ChoosesTheAnthologyAndTheBestRankedPlainPoems) {
    const std::vector<PoemSource> poems = {
        Poem("春晓", {"春眠不觉晓，处处闻啼鸟。"}, 500),
        Poem("句", {"一句残诗。"}, 9000),                         // a fragment
        Poem("山行", {"远上寒山石径斜，白云生处有人家。"}, 300),
        Poem("残篇", {"□□春风，（缺）。"}, 8000),                  // lost characters, notes
        Poem("江雪", {"千山鸟飞绝，万径人踪灭。"}, 700),
        Poem("静夜思", {"床前看月光，疑是地上霜。"}, 0, true),     // unranked anthology poem
        Poem("清明", {"清明时节雨纷纷，路上行人欲断魂。"}, 100),
    };
    EXPECT_EQ((std::vector<std::string>{"江雪", "春晓", "静夜思"}), Titles(ChoosePoems(poems, 2)));
}

// Loads GBK and a small traditional-to-simplified dictionary that covers each traditional
// character in the test poem.
class PoemRules : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(gbk.Load("CP936", &error)) << error;
        toSimplified.AddDictionary({{U"鳥", {U"鸟"}}, {U"處", {U"处"}}, {U"聞", {U"闻"}},
                                    {U"覺", {U"觉"}}, {U"曉", {U"晓"}}, {U"來", {U"来"}},
                                    {U"風", {U"风"}}, {U"聲", {U"声"}}});
    }
    // Turns UTF-8 into GBK bytes so they can be compared with rule texts. Decode and encode
    // results are not checked.
    std::string Gbk(const char* utf8) const {
        std::u32string text;
        std::string out;
        DecodeUtf8(utf8, &text);
        gbk.Encode(text, &out);
        return out;
    }
    DoubleByteCodePage gbk;
    ScriptConverter toSimplified;
    ForecastFileContent content;
    PoemCounts counts;
};

TEST_F(PoemRules, EachPoemIsACyclicRuleOfItsVersesIndexedByAllButTheLast) {
    PoemSource spring = Poem("春曉", {"春眠不覺曉，處處聞啼鳥。", "夜來風雨聲，花落知多少？"}, 1);
    spring.traditional = true;
    // The traditional poem is simplified first, so the second poem, with the same simplified text,
    // counts as a repeat.
    AddPoemRules({spring, Poem("重复", {"春眠不觉晓，处处闻啼鸟。", "夜来风雨声，花落知多少？"}, 1),
                  Poem("不齐", {"一行没有标点"}, 1), Poem("春", {"春来，"}, 1)},
                 toSimplified, gbk, &content, &counts);
    EXPECT_EQ(1u, counts.poems);
    // The kept poem's two paragraphs split at their punctuation into four verses.
    EXPECT_EQ(4u, counts.lines);
    EXPECT_EQ(3u, counts.leftOut);  // the repeat, the unclosed verse, the single verse
    const ForecastSection& section = content.sections[kSectionPoems];
    ASSERT_EQ(1, section.rules.GetSize());
    const ForecastRuleNode& rule = *section.rules[0];
    EXPECT_EQ(kRuleCyclic, rule.type);
    EXPECT_EQ(kRuleTurnable, rule.flags);
    ASSERT_EQ(4, rule.children.GetSize());
    EXPECT_EQ(AString(Gbk("春眠不觉晓").c_str()), rule.children[0]->text);
    // The full-width punctuation ending a verse is stored as its ASCII counterpart.
    EXPECT_STREQ(",", rule.children[0]->endChars);
    EXPECT_STREQ(".", rule.children[1]->endChars);
    EXPECT_STREQ("?", rule.children[3]->endChars);
    std::vector<std::string> keys;
    for (const ForecastIndexEntry& entry : section.index) {
        EXPECT_EQ(std::vector<std::uint32_t>{0}, entry.ruleNumbers);
        // A key holds the GBK lead byte in its low byte, so the two-byte string is rebuilt low
        // byte first.
        keys.push_back({static_cast<char>(entry.key & 0xFF), static_cast<char>(entry.key >> 8)});
    }
    // 春, 处, 夜 start a match; 花 (the last verse) does not. The index is ordered by key.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> want = {Gbk("春"), Gbk("处"), Gbk("夜")};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, keys);
}

}  // namespace
}  // namespace zlt::datagen
