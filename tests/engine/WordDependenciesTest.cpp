// The word-dependency maps of the engine: learning, saving and loading them, and moving the
// candidates that followed the last choice to the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicSave.h"
#include "DependMaps.h"
#include "GbkCharForms.h"
#include "LearningFixture.h"
#include "PhraseIndex.h"

namespace {

// The wait handed to every SaveDictionaries call below, in milliseconds by its name.
constexpr int kDependWaitMs = 20;

// Characters are stored in the dependency lists as the value of their GBK pair key. Phrases are
// stored as kDependPhraseBit or-ed with their offset.
uint16_t CharValue(const char* utf8) {
    return ValueOf(ReadGbkPairKey(Gbk(utf8).c_str()));
}

CandidateRecord CharCandidate(const char* utf8) {
    return MakeCharCandidate(Gbk(utf8).c_str());
}

// Copies the first three bytes of an index entry for the offset into the payload. This lets a test
// point at any offset, including one no phrase has.
CandidateRecord PhraseAtOffset(uint32_t offset) {
    CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
    const IndexEntry entry = MakeIndexEntry(offset, 0);
    std::copy(entry.bytes, entry.bytes + 3, record.payload);
    return record;
}

// The candidates as text: characters in UTF-8, phrases as "@offset", others as "?".
std::vector<std::string> Texts(const CandidateArray& candidates) {
    std::vector<std::string> texts;
    for (int i = 0; i < candidates.GetSize(); ++i) {
        const CandidateRecord& record = candidates[i];
        if (record.kind == CAND_CHAR) {
            const char gbk[3] = {static_cast<char>(record.payload[0]),
                                 static_cast<char>(record.payload[1]), '\0'};
            texts.push_back(Utf8Of(AString(gbk)));
        } else if (record.kind == CAND_PHRASE) {
            texts.push_back("@" + std::to_string(PhraseOffsetOf(record)));
        } else {
            texts.push_back("?");
        }
    }
    return texts;
}

// Builds candidates from texts in the form Texts() gives them ("@12" a phrase, "?" special).
CandidateArray Candidates(const std::vector<std::string>& texts) {
    CandidateArray candidates;
    for (const std::string& text : texts) {
        if (text == "?") {
            candidates.Add(MakeCandidateRecord(CAND_SPECIAL));
        } else if (text[0] == '@') {
            candidates.Add(PhraseAtOffset(static_cast<uint32_t>(std::stoul(text.substr(1)))));
        } else {
            candidates.Add(CharCandidate(text.c_str()));
        }
    }
    return candidates;
}

using Texts_ = std::vector<std::string>;

// considered is how many leading candidates are looked at, wanted holds the follower values, and
// moved is the expected return and the number of candidates flagged fromForecast.
struct MoveCase {
    const char* name;
    Texts_ candidates;
    int considered;
    std::vector<uint32_t> wanted;
    bool singleSyllable;
    Texts_ want;
    int moved;
};

// A considered count past the list's end is clipped to its size. A value carrying the phrase bit
// never matches a character of the same value. A moved character goes ahead of a special candidate
// too. With a single syllable, phrases stay where they are.
const MoveCase kMoveCases[] = {
    {"wanted characters move in their order",
     {"民", "们", "人", "门"},
     4,
     {CharValue("人"), CharValue("门")},
     false,
     {"人", "门", "民", "们"},
     2},
    {"only the considered candidates",
     {"民", "们", "人", "门"},
     2,
     {CharValue("人")},
     false,
     {"民", "们", "人", "门"},
     0},
    {"considered beyond the list", {"民", "人"}, 9, {CharValue("人")}, false, {"人", "民"}, 1},
    {"phrases move with several syllables",
     {"民", "@7", "@0"},
     3,
     {kDependPhraseBit | 0u},
     false,
     {"@0", "民", "@7"},
     1},
    {"phrases stay for one syllable",
     {"民", "@7", "@0"},
     3,
     {kDependPhraseBit | 0u},
     true,
     {"民", "@7", "@0"},
     0},
    {"a character is not its phrase bit twin",
     {"民", "?", "人"},
     3,
     {kDependPhraseBit | CharValue("人")},
     false,
     {"民", "?", "人"},
     0},
    {"special candidates are skipped",
     {"?", "民", "人"},
     3,
     {CharValue("人")},
     false,
     {"人", "?", "民"},
     1},
};

TEST(DependReorder, MovesWantedCandidatesToTheFront) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.name);
        CandidateArray candidates = Candidates(c.candidates);
        std::vector<uint32_t> wanted = c.wanted;
        // Sorted before the call, so each case may list its wanted values in any order.
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(c.moved, MoveWantedToFront(candidates, c.considered, wanted, c.singleSyllable));
        EXPECT_EQ(c.want, Texts(candidates));
        // Only the first moved candidates carry fromForecast 1.
        for (int i = 0; i < candidates.GetSize(); ++i) {
            EXPECT_EQ(i < c.moved ? 1 : 0, candidates[i].fromForecast) << i;
        }
    }
}

// A repeated value is refused, but 7 with the phrase bit is a different value from 7. Once the
// list holds kMaxDependListSize entries, every new value is refused.
TEST(DependReorder, GrowingAListSkipsRepeatsAndStopsWhenFull) {
    ADWordArray list;
    EXPECT_TRUE(AppendDependValue(list, 7));
    EXPECT_FALSE(AppendDependValue(list, 7));
    EXPECT_TRUE(AppendDependValue(list, kDependPhraseBit | 7));
    EXPECT_EQ(2, list.GetSize());
    list.SetSize(kMaxDependListSize, -1);
    EXPECT_FALSE(AppendDependValue(list, 99));
    EXPECT_EQ(kMaxDependListSize, list.GetSize());
}

class WordDependencies : public LearningFixture {
  protected:
    // The offset of a phrase in the dictionary, taken from its phrase candidate.
    uint32_t OffsetOf(const char* utf8) {
        return static_cast<uint32_t>(PhraseOffsetOf(PhraseCandidate(utf8, "")));
    }

    // The character map is keyed by a character's value; the phrase map by kDependPhraseBit or-ed
    // with the phrase's offset.
    std::vector<uint32_t> CharFollowers(const char* utf8) {
        return Values(engine.m_dependByChar.Find(CharValue(utf8)));
    }
    std::vector<uint32_t> PhraseFollowers(const char* utf8) {
        return Values(engine.m_dependByPhrase.Find(kDependPhraseBit | OffsetOf(utf8)));
    }
    // A null list, where no entry was found, gives an empty vector.
    static std::vector<uint32_t> Values(const ADWordArray* list) {
        std::vector<uint32_t> values;
        for (int i = 0; list != nullptr && i < list->GetSize(); ++i) {
            values.push_back((*list)[i]);
        }
        return values;
    }

    void LearnAll() {
        ASSERT_EQ(1, Learn("国人"));      // 人 follows 国
        ASSERT_EQ(1, Learn("时间人"));    // 人 follows 时间, which sits at offset 0
        ASSERT_EQ(1, Learn("人中国"));    // 中国 follows 人
        ASSERT_EQ(1, Learn("中国人民"));  // four characters: nothing
    }

    // Two character keys (国 and 人) and one phrase key (时间) result from LearnAll.
    void ExpectLearned() {
        EXPECT_EQ(std::vector<uint32_t>{CharValue("人")}, CharFollowers("国"));
        EXPECT_EQ(std::vector<uint32_t>{CharValue("人")}, PhraseFollowers("时间"));
        EXPECT_EQ(std::vector<uint32_t>{kDependPhraseBit | OffsetOf("中国")}, CharFollowers("人"));
        EXPECT_EQ(2, engine.m_dependByChar.GetCount());
        EXPECT_EQ(1, engine.m_dependByPhrase.GetCount());
    }

    std::string DependFile(int number) {
        return folder.File(number == 1 ? kDepend1FileName : kDepend2FileName);
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

// With nothing learned, Close writes neither file.
TEST_F(WordDependencies, FreshInstallStartsEmptyAndWritesNothing) {
    EXPECT_EQ(0, engine.m_dependByChar.GetCount());
    EXPECT_EQ(0, engine.m_dependByPhrase.GetCount());
    engine.Close();
    EXPECT_FALSE(Exists(DependFile(1)));
    EXPECT_FALSE(Exists(DependFile(2)));
}

// Learning sets m_dependDirty, and a successful save clears it. No temporary file is left behind,
// and a reopened engine has the same maps.
TEST_F(WordDependencies, LearnedDependenciesSurviveSaveAndReload) {
    ASSERT_EQ(0u, OffsetOf("时间"));  // the pair at offset 0 is found like any other
    LearnAll();
    ExpectLearned();
    EXPECT_EQ(1, engine.m_dependDirty);
    EXPECT_EQ(1, engine.SaveDictionaries(kDependWaitMs));
    EXPECT_EQ(0, engine.m_dependDirty);
    EXPECT_TRUE(Exists(DependFile(1)));
    EXPECT_TRUE(Exists(DependFile(2)));
    EXPECT_FALSE(Exists(DependFile(1) + ".tmp"));
    Reopen();
    ExpectLearned();
    EXPECT_EQ(0, engine.m_dependDirty);
}

// A second Learn of the same text returns -1 and adds no duplicate follower.
TEST_F(WordDependencies, ARepeatedPhraseIsNotLearnedTwice) {
    ASSERT_EQ(1, Learn("国人"));
    EXPECT_EQ(-1, Learn("国人"));
    EXPECT_EQ(std::vector<uint32_t>{CharValue("人")}, CharFollowers("国"));
}

// Loading the dictionaries again keeps the in-memory maps, even though they were never saved.
TEST_F(WordDependencies, UnsavedMapsAreKeptWhenTheDictionariesLoadAgain) {
    LearnAll();
    engine.LoadDictionaries();
    ExpectLearned();
}

// Without a folder of the user's own nothing can be set aside: a damaged map is never
// written over, not even when something new is learned (UserFolderTest sets one aside).
TEST_F(WordDependencies, DamagedFileLoadsEmptyAndIsNeverWrittenOver) {
    // Only the first file is damaged, so the phrase map from the second still loads. Learning
    // after the damaged load works in memory, but Close leaves the damaged bytes as they were.
    LearnAll();
    ASSERT_EQ(1, engine.SaveDictionaries(kDependWaitMs));
    const std::string damaged = "\x05\x00\x00\x00\x34\x12";
    folder.Write(kDepend1FileName, damaged);
    host.calls.clear();
    Reopen();
    EXPECT_EQ(0, engine.m_dependByChar.GetCount());
    EXPECT_EQ(std::vector<uint32_t>{CharValue("人")}, PhraseFollowers("时间"));
    EXPECT_EQ(1, host.CountCalls("Trace(Damaged dependency map"));
    ASSERT_EQ(1, Learn("人国"));
    EXPECT_EQ(std::vector<uint32_t>{CharValue("国")}, CharFollowers("人"));
    engine.Close();
    EXPECT_EQ(damaged, TempFolder::Read(DependFile(1)));
}

// The save call still returns 1 while the write fails. The dirty flag stays set, so Close writes
// the maps once the path is free.
TEST_F(WordDependencies, MapsWhoseWriteFailedAreWrittenAtTheNextSave) {
    // A folder in the temporary file's place makes the write fail.
    const std::string blocked = TemporaryPathFor(DependFile(1));
    std::filesystem::create_directories(blocked);
    LearnAll();
    EXPECT_EQ(1, engine.SaveDictionaries(kDependWaitMs));
    EXPECT_EQ(1, engine.m_dependDirty);
    std::filesystem::remove_all(blocked);
    engine.Close();
    EXPECT_EQ(0, engine.m_dependDirty);
    Open();
    ExpectLearned();
}

TEST_F(WordDependencies, OversizedFileLoadsEmpty) {
    engine.Close();
    // One byte over kMaxDependMapFileSize makes the map load empty and logs a trace.
    folder.Write(kDepend2FileName, std::string(kMaxDependMapFileSize + 1, '\0'));
    Open();
    EXPECT_EQ(0, engine.m_dependByPhrase.GetCount());
    EXPECT_EQ(1, host.CountCalls("Trace(Damaged dependency map"));
}

// A missing or unusable file empties only its own map.
TEST_F(WordDependencies, EachFileLoadsOnItsOwn) {
    LearnAll();
    ASSERT_EQ(1, engine.SaveDictionaries(kDependWaitMs));
    engine.Close();
    std::filesystem::remove(DependFile(1));
    Open();
    EXPECT_EQ(0, engine.m_dependByChar.GetCount());
    EXPECT_EQ(std::vector<uint32_t>{CharValue("人")}, PhraseFollowers("时间"));

    engine.Close();
    folder.Write(kDepend1FileName, std::string("\0\0\0\0", 4));
    std::filesystem::remove(DependFile(2));
    Open();
    EXPECT_EQ(0, engine.m_dependByChar.GetCount());
    EXPECT_EQ(0, engine.m_dependByPhrase.GetCount());
}

// What the candidate rebuild sees after the last choice.
struct ForecastCase {
    const char* name;
    const char* lastChoice;  // a character, or "@phrase" for a phrase of the dictionary
    bool lastWasMoved;
    const char* keys;
    bool readsAsKeys;  // 人 has the typed keys among its ch2py readings
    int specialCount;
    Texts_ candidates;
    Texts_ want;
};

// A follower moves only from within the first specialCount candidates, and only when that count is
// at least two and the last choice was not itself moved. With one syllable typed, the follower
// must also have the keys among its readings.
const ForecastCase kForecastCases[] = {
    {"follower of a character comes first",
     "国",
     false,
     "renmin",
     false,
     4,
     {"民", "们", "人", "门"},
     {"人", "民", "们", "门"}},
    {"follower past the leading candidates stays",
     "国",
     false,
     "renmin",
     false,
     2,
     {"民", "们", "人", "门"},
     {"民", "们", "人", "门"}},
    {"fewer than two leading candidates",
     "国",
     false,
     "renmin",
     false,
     1,
     {"人", "民"},
     {"人", "民"}},
    {"a moved choice moves nothing",
     "国",
     true,
     "renmin",
     false,
     4,
     {"民", "们", "人"},
     {"民", "们", "人"}},
    {"one syllable needs the reading",
     "国",
     false,
     "ren",
     false,
     3,
     {"民", "们", "人"},
     {"民", "们", "人"}},
    {"one syllable with the reading",
     "国",
     false,
     "ren",
     true,
     3,
     {"民", "们", "人"},
     {"人", "民", "们"}},
    {"follower of a phrase",
     "@时间",
     false,
     "renmin",
     false,
     3,
     {"民", "们", "人"},
     {"人", "民", "们"}},
    {"a choice without followers",
     "民",
     false,
     "renmin",
     false,
     3,
     {"民", "们", "人"},
     {"民", "们", "人"}},
};

// Engine state is reused across cases, so each case sets every field the rebuild reads. The
// reading map is emptied and given one entry for 人: either the typed keys or "zzz", which never
// matches them.
TEST_F(WordDependencies, CandidatesThatFollowedTheLastChoiceComeFirst) {
    LearnAll();
    for (const ForecastCase& c : kForecastCases) {
        SCOPED_TRACE(c.name);
        engine.m_lastChoice = c.lastChoice[0] == '@' ? PhraseCandidate(c.lastChoice + 1, "")
                                                     : CharCandidate(c.lastChoice);
        engine.m_lastChoice.fromForecast = c.lastWasMoved ? 1 : 0;
        engine.m_keys = c.keys;
        engine.m_ch2pyMap.RemoveAll();
        const std::string_view reading = c.readsAsKeys ? c.keys : "zzz";
        engine.m_ch2pyMap.SetReadings(engine.m_ch2pyMap[ReadGbkPairKey(Gbk("人").c_str())],
                                      &reading, 1);
        engine.m_specialCount = c.specialCount;
        CandidateArray candidates = Candidates(c.candidates);
        const Texts_ before = Texts(candidates);
        const int moved = engine.ForecastFromCandidates(candidates);
        EXPECT_EQ(c.want, Texts(candidates));
        // Here the return is 1 when the order changed and 0 when it did not.
        EXPECT_EQ(c.want == before ? 0 : 1, moved);
    }
}

// 中国 follows 人, so the typed keys "zhongguo" bring it to the front.
TEST_F(WordDependencies, PhraseFollowerMovesAndAStaleOffsetIsIgnored) {
    LearnAll();
    const std::string zhongguo = "@" + std::to_string(OffsetOf("中国"));
    engine.m_lastChoice = CharCandidate("人");
    engine.m_keys = "zhongguo";
    engine.m_specialCount = 3;
    CandidateArray candidates = Candidates({"种", "重", zhongguo});
    EXPECT_EQ(1, engine.ForecastFromCandidates(candidates));
    EXPECT_EQ((Texts_{zhongguo, "种", "重"}), Texts(candidates));

    // A phrase choice beyond the phrase texts (from texts since replaced) finds no list.
    engine.m_dependByPhrase[kDependPhraseBit | 0x7FFFF0u].Add(CharValue("人"));
    // The offset lies past the phrase texts, so the list filed under it is never read and nothing
    // moves.
    engine.m_lastChoice = PhraseAtOffset(0x7FFFF0u);
    engine.m_keys = "renmin";
    candidates = Candidates({"民", "人"});
    EXPECT_EQ(0, engine.ForecastFromCandidates(candidates));
}

}  // namespace
