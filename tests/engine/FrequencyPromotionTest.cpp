// Frequency promotion: the order of a key block after a choice, and the engine's entry
// point over both indexes.
#include <gtest/gtest.h>

#include "FrequencyPromotion.h"
#include "LearningFixture.h"

namespace {

// Entries named A, B, C... by their first byte; "A20 B12" is the block in order.
std::vector<uint8_t> Block(const std::vector<int>& frequencies) {
    // Each entry is four bytes: the name letter, two zero bytes, and the frequency in byte 3, cast
    // to uint8_t.
    std::vector<uint8_t> entries;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        entries.insert(entries.end(),
                       {static_cast<uint8_t>('A' + i), 0, 0, static_cast<uint8_t>(frequencies[i])});
    }
    return entries;
}

// Reads the name from byte 0 and the frequency from byte 3 of each four-byte entry, which undoes
// Block.
std::string Described(const std::vector<uint8_t>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); i += 4) {
        text += (text.empty() ? "" : " ") + std::string(1, static_cast<char>(entries[i])) +
                std::to_string(entries[i + 3]);
    }
    return text;
}

struct PromotionCase {
    const char* name;
    std::vector<int> frequencies;
    size_t chosen;
    const char* want;
};

// For example, with {20, 10} and B chosen, B goes from 10 to 12 and stays behind A20. With {31,
// 30, 29} and C chosen, C rises to 31 and moves in front of B30, but stays behind A31.
const PromotionCase kPromotionCases[] = {
    {"up by two, below the one before", {20, 10}, 1, "A20 B12"},
    {"29 becomes 31 and passes the lower one", {31, 30, 29}, 2, "A31 C31 B30"},
    {"30 becomes 31", {31, 30, 30}, 2, "A31 C31 B30"},
    {"passes every lower entry", {25, 24, 24}, 2, "C26 A25 B24"},
    {"the top goes to the front, the rest step down", {31, 30, 31, 28}, 2, "C31 A30 B29 D27"},
    {"a far lower entry is pulled up behind", {31, 31, 5}, 1, "B31 A30 C28"},
    {"the walk stops at an unchanged entry", {29, 31, 10}, 1, "B29 A29 C10"},
    {"the front entry at the top", {31, 30}, 0, "A31 B29"},
    {"never above the top in a disordered block", {31, 31, 2, 31}, 1, "B31 A30 C28 D31"},
};

TEST(FrequencyPromotion, ReordersTheKeyBlock) {
    for (const PromotionCase& c : kPromotionCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> entries = Block(c.frequencies);
        // The entries are reordered in place; only the count of entries and the chosen index are
        // passed.
        PromoteBlockEntry(entries.data(), c.frequencies.size(), c.chosen);
        EXPECT_EQ(c.want, Described(entries));
    }
}

class PhrasePromotion : public LearningFixture {};

// Which 0 works on the full pinyin index, and which 1 on the initials index "sj". Only the pinyin
// index is marked dirty, and a change time is set.
TEST_F(PhrasePromotion, ChosenPhraseMovesUpInBothIndexes) {
    const CandidateRecord chosen = PhraseCandidate("事件", "shijian");
    EXPECT_EQ(1, engine.PromotePhrase(chosen, 0));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    EXPECT_EQ(1, engine.m_pyIndexDirty);
    EXPECT_EQ(0, engine.m_phraseDirty);
    EXPECT_NE(0, engine.m_dictChangeTime);

    CandidateRecord initials = chosen;
    std::snprintf(initials.pinyinKey, sizeof(initials.pinyinKey), "sj");
    EXPECT_EQ(1, engine.PromotePhrase(initials, 1));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("sj", true));
}

TEST_F(PhrasePromotion, ChangesNothingWhereThereIsNothingToPromote) {
    struct Case {
        const char* name;
        CandidateRecord record;
        int which;
    };
    CandidateRecord character = PhraseCandidate("事件", "shijian");
    character.kind = CAND_CHAR;
    // Each case returns 0. The checks after the loop show that none of them marks the index or
    // sets a change time.
    const Case cases[] = {
        {"alone under its key", PhraseCandidate("中国", "zhongguo"), 0},
        {"key not in the index", PhraseCandidate("事件", "shijiana"), 0},
        {"not listed under the key", PhraseCandidate("中国", "shijian"), 0},
        {"no key", PhraseCandidate("事件", ""), 0},
        {"not a phrase", character, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, engine.PromotePhrase(c.record, c.which));
    }
    EXPECT_EQ(0, engine.m_pyIndexDirty);
    EXPECT_EQ(0, engine.m_dictChangeTime);
}

// With three-byte entries, promotion returns 0 and the order is kept, yet learning a new phrase
// still adds it.
TEST_F(PhrasePromotion, ThreeByteIndexKeepsItsOrder) {
    std::string error;
    ASSERT_TRUE(
        SavePhraseDict(folder.Folder(), PhraseDictFrom(kLearningPhrases, kNarrowEntryWidth), error))
        << error;
    Reopen();
    ASSERT_EQ(kNarrowEntryWidth, engine.m_pyIndexWidth);
    EXPECT_EQ(0, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    EXPECT_EQ(1, Learn("国人"));
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

}  // namespace
