// The way out of the engine: choices becoming segment texts, the end of an input emitting
// one joined text, the typed keys committed as they stand or toned, the output rewritten
// with spaces, the stored selection and its item change, and the reset of the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchFixture.h"

namespace {

constexpr const char* kCommitZhong = "\xD6\xD0";  // 中
constexpr const char* kGuo = "\xB9\xFA";    // 国
constexpr const char* kRen = "\xC8\xCB";    // 人

CandidateRecord CharChoice(const char* gbk, const char* pinyinKey) {
    CandidateRecord record = MakeCharCandidate(gbk);
    std::snprintf(record.pinyinKey, sizeof(record.pinyinKey), "%s", pinyinKey);
    return record;
}

class Commit : public SearchFixture {
  protected:
    // Segment mode as a partial choice opens it: the first keys converting, the rest pending.
    void StartSegments(const char* keys, const char* pending) {
        SegmentItem first;
        first.keys = keys;
        engine.m_segments.Add(first);
        engine.m_segmentMode = 2;
        engine.m_curSegment = 0;
        engine.m_keys = keys;
        engine.m_pendingKeys = pending;
    }

    // Whether the candidates for the keys hold the phrase (GBK).
    bool ListsPhrase(const char* keys, const std::string& phrase) {
        const AString typed = engine.m_keys;
        engine.m_keys = keys;
        engine.RebuildCandidates(0, 0);
        bool listed = false;
        for (int i = 0; i < engine.m_candidates.GetSize(); ++i) {
            AString text;
            engine.BuildCandidateText(engine.m_candidates[i], text);
            listed = listed || phrase == text.GetString();
        }
        engine.m_keys = typed;
        return listed;
    }

    // What was written to "str", in order.
    std::vector<std::string> Emitted() const {
        std::vector<std::string> texts;
        for (const std::string& call : host.calls) {
            if (call.rfind("WriteImeStr(", 0) == 0) {
                texts.push_back(call.substr(12, call.size() - 13));
            }
        }
        return texts;
    }
};

TEST_F(Commit, TwoSegmentsAreEmittedAsOneTextAndLearnedAsOnePhrase) {
    Open();
    // 中人 is no phrase of the dictionary: after the input it is one.
    const std::string phrase = std::string(kCommitZhong) + kRen;
    ASSERT_FALSE(ListsPhrase("zhongren", phrase));
    StartSegments("zhong", "ren");
    const CandidateRecord zhong = CharChoice(kCommitZhong, "zhong");
    engine.CommitChoice(&zhong, 0, 0, 0, nullptr, 1);
    EXPECT_TRUE(Emitted().empty());
    EXPECT_EQ(1, engine.m_curSegment);
    EXPECT_STREQ("ren", engine.m_keys.GetString());
    EXPECT_TRUE(engine.m_pendingKeys.IsEmpty());
    EXPECT_GT(engine.m_candidates.GetSize(), 0);  // the rest is looked up

    const CandidateRecord ren = CharChoice(kRen, "ren");
    engine.CommitChoice(&ren, 0, 0, 0, nullptr, 1);
    EXPECT_EQ(std::vector<std::string>{phrase}, Emitted());
    EXPECT_STREQ(kCommitZhong, engine.m_learnedPhrase.GetString());
    EXPECT_STREQ(kRen, engine.m_phraseTail.GetString());
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    EXPECT_EQ(0, engine.m_segmentMode);
    EXPECT_EQ("ShowStatusText(New Ci remembered.  * Use Alt+I to change selected item.)",
              host.calls.back());
    EXPECT_EQ(40, engine.m_tipLifetime);

    engine.FinishInput();  // learns the phrase and forgets the segments
    EXPECT_TRUE(engine.m_learnedPhrase.IsEmpty());
    EXPECT_TRUE(engine.m_phraseTail.IsEmpty());
    EXPECT_EQ(0, engine.m_segments.GetSize());
    EXPECT_TRUE(ListsPhrase("zhongren", phrase));
}

struct EndCase {
    const char* keys;
    const char* pending;
    const char* choiceKey;
    bool wantEnds;
};

const EndCase kEndCases[] = {
    {"zhongguo", "g", "zhongguo", true},   // a lone consonant after a long input: dropped
    {"zhongguo", "a", "ma", true},         // a vowel, but the choice's key ends like the input
    {"zhongguo", "a", "zhongguo", false},  // a vowel goes on
    {"zhongguo", "e", "zhong", false},     // a vowel goes on
    {"zhong", "guo", "zhong", false},      // keys pending go on
    {"ren", "", "ren", true},              // nothing pending ends
    {"zhongguo", "gu", "zhongguo", false},
};

TEST_F(Commit, InputEndsWhenNothingWorthConvertingIsLeft) {
    Open();
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(testing::Message() << c.keys << "|" << c.pending);
        engine.ResetInput(1, 0, 1);
        host.calls.clear();
        StartSegments(c.keys, c.pending);
        const CandidateRecord choice = CharChoice(kRen, c.choiceKey);
        engine.CommitChoice(&choice, 0, 0, 0, nullptr, 0);
        EXPECT_EQ(c.wantEnds, !Emitted().empty());
        if (c.wantEnds) {
            EXPECT_EQ(std::vector<std::string>{kRen}, Emitted());
            EXPECT_TRUE(engine.m_pendingKeys.IsEmpty());
            EXPECT_TRUE(engine.m_keys.IsEmpty());
        } else {
            EXPECT_STREQ(c.pending, engine.m_keys.GetString());
        }
    }
}

TEST_F(Commit, AChoiceWithoutASegmentChangesNothing) {
    Open();
    const CandidateRecord choice = CharChoice(kRen, "ren");
    const AString extra("abc");
    engine.m_curSegment = 3;  // beyond the (empty) segment list
    engine.CommitChoice(&choice, 0, 0, 1, &extra, 0);
    engine.CommitChoice(&choice, 0, 0, 0, nullptr, 0);
    EXPECT_TRUE(Emitted().empty());
    EXPECT_EQ(0, engine.m_segments.GetSize());
}

struct EmitCase {
    const char* text;
    int addSpace;
    int traditional;
    const char* want;
};

const EmitCase kEmitCases[] = {
    {"\xD6\xD0\xB9\xFA", 0, 0, "\xD6\xD0\xB9\xFA"},
    {"\xD6\xD0\xB9\xFA", 1, 0, "\xD6\xD0 \xB9\xFA "},  // a space after each character
    {"a\xD6\xD0"
     "1",
     1, 0, "a\xD6\xD0 1"},
    {"\xA3\xC1\xA3\xB1\xD6\xD0", 1, 0, "\xA3\xC1\xA3\xB1\xD6\xD0 "},  // full-width Ａ１: none
    // without the conversion table every character stays as it was: nothing is lost
    {"\xD6\xD0\xB9\xFA", 0, 1, "\xD6\xD0\xB9\xFA"},
    {"\xD6\xD0"
     "x\xB9",
     1, 0, "\xD6\xD0 x\xB9"},  // a lone lead byte at the end is copied
};

TEST_F(Commit, EmittedTextIsSpacedAndKeepsEveryCharacter) {
    Open();
    for (const EmitCase& c : kEmitCases) {
        SCOPED_TRACE(c.want);
        settings[ImeIndex::AddSpaceInOutput] = c.addSpace;
        host.calls.clear();
        engine.EmitText(0, c.text, static_cast<int>(std::strlen(c.text)), c.traditional);
        EXPECT_EQ((std::vector<std::string>{"WriteImeEmit(1)",
                                            std::string("WriteImeStr(") + c.want + ")"}),
                  host.calls);
    }
}

TEST_F(Commit, EmptyTextIsNeverEmitted) {
    Open();
    engine.EmitText(0, "", 0, 0);
    engine.EmitText(0, "abc", 0, 0);
    engine.EmitText(0, nullptr, 3, 0);
    engine.EmitText(0, "\0bc", 3, 0);
    EXPECT_EQ(0, host.CountCalls("WriteIme"));
    engine.EmitText(0, "ab\0c", 4, 0);  // the text ends at its NUL
    EXPECT_EQ(std::vector<std::string>{"ab"}, Emitted());
}

struct TypedKeysCase {
    const char* keys;
    int onlyToned;
    int wantResult;
    const char* wantEmitted;  // null: nothing emitted
};

const TypedKeysCase kTypedKeysCases[] = {
    {"ma3", 0, 1, "m\xA8\xA3"},                                // mǎ
    {"ma3", 1, 1, "m\xA8\xA3"},     {"a1", 1, 1, "\xA8\xA1"},  // ā: a lone vowel
    {"ma", 1, 0, nullptr},                                     // no tone digit
    {"zhongguo2", 1, 0, nullptr},                              // not one syllable
    {"zhongguo", 0, 1, "zhongguo"}, {"zhongguo2", 0, 1, "zhongguo"},
    {"ma3-[", 0, 1, "ma"},                                 // stroke keys: no tone mark
    {"ma3-", 1, 0, nullptr},        {"-", 0, 1, nullptr},  // nothing left to emit, still answered
};

TEST_F(Commit, TypedKeysGoOutAsTypedOrAsOneTonedSyllable) {
    Open();
    for (const TypedKeysCase& c : kTypedKeysCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " onlyToned=" << c.onlyToned);
        host.calls.clear();
        EXPECT_EQ(c.wantResult, engine.CommitTypedKeys(0, AString(c.keys), c.onlyToned));
        EXPECT_EQ(c.wantEmitted == nullptr ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.wantEmitted},
                  Emitted());
        EXPECT_EQ(c.wantResult, host.CountCalls("WriteImeRetVal(1)"));
    }
}

struct PageTurnCase {
    int page;
    int pageCount;
    int back;
    int want;
};

const PageTurnCase kPageTurnCases[] = {
    {0, 3, 1, 2}, {2, 3, 0, 0}, {1, 3, 0, 2}, {1, 3, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0},
};

TEST_F(Commit, PageTurnsWrapAround) {
    for (const PageTurnCase& c : kPageTurnCases) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.pageCount << " back=" << c.back);
        engine.m_page = c.page;
        engine.m_pageCount = c.pageCount;
        EXPECT_EQ(1, engine.TurnPage(c.back));
        EXPECT_EQ(c.want, engine.m_page);
    }
}

TEST_F(Commit, ItemChangeOffersTheOtherItemsOfTheList) {
    Open();
    CandidateArray list;
    for (const char* ch : {kCommitZhong, kGuo, kRen}) {
        list.Add(MakeCharCandidate(ch));
    }
    AString text;
    EXPECT_EQ(0, engine.ChangeSelectedItem(text, 0));  // nothing stored yet
    engine.SetCandidateList(1, 7, list);
    EXPECT_EQ(1, engine.IsSelectionFor(7));
    EXPECT_EQ(0, engine.IsSelectionFor(8));
    std::vector<std::string> offered;
    for (int press = 0; press < 4; ++press) {
        EXPECT_EQ(1, engine.ChangeSelectedItem(text, 0));  // one character to delete
        offered.emplace_back(text.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{kCommitZhong, kRen, kCommitZhong, kGuo}), offered);
    EXPECT_STREQ(kGuo, engine.m_phraseTail.GetString());

    engine.FinishInput();
    EXPECT_EQ(0, engine.IsSelectionFor(7));
    EXPECT_EQ(0, engine.ChangeSelectedItem(text, 0));
}

TEST_F(Commit, ItemChangeWithinAPhraseOffersItsCharacters) {
    Open();
    HoldPhrases(std::string(kCommitZhong) + kGuo + kRen + '\0');
    CandidateArray list;
    list.Add(MakeCandidateRecord(CAND_PHRASE));  // offset 0: 中国人
    engine.SetCandidateList(0, 0, list);
    engine.m_selState = 4;  // the whole phrase went in; now its characters
    engine.m_selIndex = 0;
    AString text;
    EXPECT_EQ(3, engine.ChangeSelectedItem(text, 0));
    EXPECT_STREQ(kGuo, text.GetString());
    EXPECT_EQ(1, engine.ChangeSelectedItem(text, 0));
    EXPECT_STREQ(kRen, text.GetString());
}

TEST_F(Commit, ResetClearsTheInputAndLaysThePanesOutEmpty) {
    Open();
    StartSegments("zhong", "guo");
    host.paneTexts.rowCount = 2;
    host.calls.clear();
    engine.ResetInput(0, 0, 1);
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    EXPECT_TRUE(engine.m_pendingKeys.IsEmpty());
    EXPECT_EQ(0, engine.m_segmentMode);
    EXPECT_EQ(1, engine.m_segments.GetSize());  // kept until the input is finished
    EXPECT_EQ(0, host.paneTexts.rowCount);
    EXPECT_EQ((std::vector<std::string>{"WriteImeInputMode(1)", "LayoutInputPane(0)",
                                        "LayoutCandidatePanes(,0)", "ShowStatusText()"}),
              host.calls);
    engine.ResetInput(1, 1, 1);
    EXPECT_EQ(0, engine.m_segments.GetSize());
}

TEST_F(Commit, SegmentsCommittedAsTheyStandAreLearnedWithoutAnEarlierTail) {
    Open();
    engine.m_phraseTail = kRen;  // left from an earlier input
    StartSegments("zhong", "");
    engine.m_segments[0].text = kCommitZhong;
    SegmentItem second;
    second.text = kGuo;
    engine.m_segments.Add(second);
    engine.CommitAsTyped();
    EXPECT_EQ(std::vector<std::string>{std::string(kCommitZhong) + kGuo}, Emitted());
    EXPECT_STREQ((std::string(kCommitZhong) + kGuo).c_str(), engine.m_learnedPhrase.GetString());
    EXPECT_TRUE(engine.m_phraseTail.IsEmpty());
}

TEST_F(Commit, RepeatWithoutSegmentsEmitsTheLastChoiceAgain) {
    Open();
    engine.RepeatLastChoice(0);
    EXPECT_TRUE(Emitted().empty());
    engine.m_lastChoice = CharChoice(kRen, "ren");
    engine.RepeatLastChoice(0);
    EXPECT_EQ(std::vector<std::string>{kRen}, Emitted());
    EXPECT_EQ(1, host.CountCalls("SendKeyInput(30,169,1)"));
}

TEST_F(Commit, ConvertedTextAndPrefixFollowTheSegments) {
    Open();
    StartSegments("zhong", "guoren");
    const CandidateRecord zhong = CharChoice(kCommitZhong, "zhong");
    engine.CommitChoice(&zhong, 0, 0, 0, nullptr, 0);
    AString out;
    engine.GetConvertedText(out);
    EXPECT_STREQ("zhongguoren", out.GetString());
    EXPECT_EQ(1, engine.GetConvertedPrefix(out));
    EXPECT_STREQ(kCommitZhong, out.GetString());
    EXPECT_EQ(0, engine.GetPendingKeys(out));
}

}  // namespace
