// Learning phrases into the in-memory dictionary: keys, places in the key blocks, the queue
// of learned phrases, and what is refused.
#include <gtest/gtest.h>

#include "IndexInsertion.h"
#include "LearningFixture.h"
#include "PhraseKeyCombos.h"

namespace {

class PhraseLearning : public LearningFixture {};

TEST_F(PhraseLearning, NewTwoCharacterPhraseIsFiledUnderItsKeysOnce) {
    // The text size before learning is the offset the new phrase must get.
    const size_t textSize = engine.m_phraseData.Size();
    EXPECT_EQ(1, Learn("国人"));
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    // The true argument reads the first-letter index: a two-character phrase is filed under "gr"
    // there as well.
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("gr", true));
    EXPECT_EQ(1, engine.m_phraseDirty);
    EXPECT_EQ(1, engine.m_pyIndexDirty);
    EXPECT_NE(0, engine.m_dictChangeTime);
    ASSERT_EQ(1, engine.m_newPhrases.GetSize());
    // The learned phrase is appended at the old end of the texts and queued with that offset.
    EXPECT_EQ(static_cast<int>(textSize), engine.m_newPhrases[0].position);

    // A byte copy of the index, used to show that the refused phrases below change none of its
    // bytes.
    const DataFileBuffer index = [&] {
        DataFileBuffer copy;
        copy.Assign(engine.m_pyIndex.Data(), engine.m_pyIndex.Size());
        return copy;
    }();
    // Learning a phrase again gives -1. So does "中国", which the dictionary already holds.
    EXPECT_EQ(-1, Learn("国人"));
    EXPECT_EQ(-1, Learn("中国"));
    // Five bytes were added: two two-byte GBK characters and a NUL, all from the single learned
    // phrase.
    EXPECT_EQ(textSize + 5, engine.m_phraseData.Size());
    ASSERT_EQ(index.Size(), engine.m_pyIndex.Size());
    EXPECT_EQ(0, std::memcmp(index.Data(), engine.m_pyIndex.Data(), index.Size()));
    EXPECT_EQ(1, engine.m_newPhrases.GetSize());
}

TEST_F(PhraseLearning, KnownKeyTakesTheEntryBehindItsFirstFour) {
    EXPECT_EQ(1, Learn("见时"));  // jian shi: a new key between known ones
    EXPECT_EQ(1, Learn("是见"));  // shi jian: the third entry of a known key
    EXPECT_EQ(1, Learn("是件"));
    EXPECT_EQ(1, Learn("是间"));
    EXPECT_EQ(1, Learn("时见"));
    // The expected list fixes the places of the learned entries, and that order is not the order
    // in which they were learned.
    EXPECT_EQ((Phrases{"时间", "事件", "是见", "是件", "时见", "是间"}), PhrasesUnder("shijian"));
    EXPECT_EQ(Phrases{"见时"}, PhrasesUnder("jianshi"));
    EXPECT_EQ(Phrases{"中国"}, PhrasesUnder("zhongguo"));
    // The first-letter index gets the same places.
    EXPECT_EQ((Phrases{"时间", "事件", "是见", "是件", "时见", "是间"}), PhrasesUnder("sj", true));
}

TEST_F(PhraseLearning, LongerPhrasesGoIntoThePinyinIndexByTheirInitials) {
    EXPECT_EQ(1, Learn("中国人民"));
    EXPECT_EQ(Phrases{"中国人民"}, PhrasesUnder("zhongguorenmin"));
    EXPECT_EQ(Phrases{"中国人民"}, PhrasesUnder("zgrm"));
    // A four-character phrase goes into the pinyin index under its initials ("zgrm"), not into the
    // first-letter index.
    EXPECT_TRUE(PhrasesUnder("zgrm", true).empty());
    EXPECT_EQ(1, Learn("小中国人民"));
    EXPECT_EQ(Phrases{"小中国人民"}, PhrasesUnder("xzgrm"));
    // For five characters, both "xzgrm" and the four-letter "xzgm" find the phrase.
    EXPECT_EQ(Phrases{"小中国人民"}, PhrasesUnder("xzgm"));
}

TEST_F(PhraseLearning, RefusesWhatCannotBeLearned) {
    struct Case {
        const char* name;
        std::string gbk;
        int want;
    };
    const Case cases[] = {
        {"one character", Gbk("中"), 0},
        {"a character without readings", Gbk("中和"), 0},
        {"odd length", Gbk("中国") + "a", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A third argument of -1 asks for a new phrase to be learned; every case here gives 0.
        EXPECT_EQ(c.want, engine.AddPhrase(c.gbk.c_str(), 0, -1));
    }
    // Nothing refused marks the texts dirty or enters the queue.
    EXPECT_EQ(0, engine.m_phraseDirty);
    EXPECT_EQ(0, engine.m_newPhrases.GetSize());
}

// Full phrase texts refuse every new phrase; the user is told so once, with the first one.
TEST_F(PhraseLearning, FullPhraseTextsAreToldOnce) {
    const std::string text(reinterpret_cast<const char*>(engine.m_phraseData.Data()),
                           engine.m_phraseData.Size());
    // Pads the texts with NULs to four bytes below kPhraseOffsetBound. A two-character phrase
    // needs five bytes (four for the characters and one for the NUL), so it no longer fits.
    HoldPhrases(text + std::string(kPhraseOffsetBound - text.size() - 4, '\0'));
    EXPECT_EQ(0, Learn("国人"));
    EXPECT_EQ(0, Learn("小人"));
    // Two phrases were refused, but the user is told only once.
    ASSERT_EQ(1, host.CountCalls("TellUser("));
    EXPECT_EQ(1, host.CountCalls("TellUser(The phrase dictionary is full: new phrases are not "
                                 "learned.\nNot learned: " +
                                 Gbk("国人")));
    EXPECT_EQ(0, engine.m_phraseDirty);
}

TEST_F(PhraseLearning, NothingIsLearnedWithoutPhraseTextsOrIndex) {
    // The index file is damaged on disk, and the index is dropped from memory, so learning has no
    // index to file the phrase into.
    folder.Write("pycizudic.idx", "damaged");
    engine.m_pyBuckets.reset();
    engine.m_pyIndex.Free();
    EXPECT_EQ(0, Learn("国人"));
    EXPECT_EQ(0, engine.m_phraseDirty);

    // Reopen gives back a working index; now the phrase texts are dropped instead.
    Reopen();
    engine.m_phraseData.Free();
    EXPECT_EQ(0, Learn("国人"));
    // Failed learning never writes the index file, so the damaged contents remain.
    EXPECT_EQ("damaged", folder.Read(folder.File("pycizudic.idx")));
}

TEST_F(PhraseLearning, QueuedPhraseIsFiledAgainOnlyWhereItIsMissing) {
    ASSERT_EQ(1, Learn("国人"));
    const size_t before = engine.m_pyIndex.Size();
    const int offset = engine.m_newPhrases[0].position;
    const std::string gbk = Gbk("国人");
    // Passing the queued offset files the phrase again. Every key already holds it, so the index
    // does not grow.
    EXPECT_EQ(1, engine.AddPhrase(gbk.c_str(), 0, offset));
    EXPECT_EQ(before, engine.m_pyIndex.Size());
    // An offset that does not hold the text files nothing.
    EXPECT_EQ(0, engine.AddPhrase(gbk.c_str(), 0, 0));
    EXPECT_EQ(before, engine.m_pyIndex.Size());
}

struct ComposeCase {
    const char* name;
    std::vector<PhraseCharSpellings> chars;
    bool withInitialsIndex;
    bool want;
    std::vector<std::string> full;
    std::vector<std::string> initials;
};

// Full keys come out with the first character's spelling varying slowest, as in "xioa, xioe,
// xiaoa, xiaoe". Initials keys come after, apart from any already made as full keys. For phrases
// of four or more characters, the initials keys are listed among the full keys.
TEST(PhraseKeyCombos, ComposesEveryCombinationOnce) {
    const ComposeCase cases[] = {
        {"two characters",
         {{{"xio", "xiao"}, {'x'}}, {{"a", "e"}, {'a', 'e'}}},
         true,
         true,
         {"xioa", "xioe", "xiaoa", "xiaoe"},
         {"xa", "xe"}},
        {"initials equal to a full key are made once",
         {{{"a"}, {'a'}}, {{"e"}, {'e'}}},
         true,
         true,
         {"ae"},
         {}},
        {"no first-letter index", {{{"ni"}, {'n'}}, {{"hao"}, {'h'}}}, false, true, {"nihao"}, {}},
        {"a character without readings", {{{"ni"}, {'n'}}, {{}, {}}}, true, false, {}, {}},
        {"four characters",
         {{{"zhong"}, {'z'}}, {{"guo"}, {'g'}}, {{"ren"}, {'r'}}, {{"min"}, {'m'}}},
         true,
         true,
         {"zhongguorenmin", "zgrm"},
         {}},
        {"five characters with two letters",
         {{{"xiao"}, {'x'}},
          {{"zhong"}, {'z'}},
          {{"guo"}, {'g'}},
          {{"ren"}, {'r'}},
          {{"min", "ming"}, {'m'}}},
         true,
         true,
         {"xiaozhongguorenmin", "xiaozhongguorenming", "xzgm", "xzgrm"},
         {}},
        {"spellings an index key cannot hold",
         {{{"n\x80", "ni"}, {'n'}}, {{"ha o", "hao"}, {'h'}}},
         false,
         true,
         {"nihao"},
         {}},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseKeySet keys;
        // When composing fails, the keys are left unchecked.
        EXPECT_EQ(c.want, ComposePhraseKeys(c.chars, c.withInitialsIndex, keys));
        if (c.want) {
            EXPECT_EQ(c.full, keys.full);
            EXPECT_EQ(c.initials, keys.initials);
        }
    }
}

TEST(PhraseKeyCombos, RefusesAPhraseWithTooManyKeys) {
    PhraseCharSpellings many;
    // Twenty-six spellings per character: two characters give 676 keys, which are accepted; three
    // give 17576, which are refused.
    for (char c = 'a'; c <= 'z'; ++c) {
        many.full.push_back(std::string(1, c) + "x");
    }
    many.letters = {'a'};
    PhraseKeySet keys;
    EXPECT_TRUE(ComposePhraseKeys({many, many}, false, keys));
    EXPECT_FALSE(ComposePhraseKeys({many, many, many}, false, keys));
}

}  // namespace
