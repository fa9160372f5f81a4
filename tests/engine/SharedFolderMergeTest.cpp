// Two servers learning into one folder (one account logged on twice). Whatever the order of
// their choices, saves and reloads, the folder must end as if every choice had been made in
// one server, the choices of each save in the order the saves came: a save takes in what the
// other saved and puts its own choices on top, so no raised phrase or character loses its
// place and nothing is counted twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>

#include "LearningFixture.h"

namespace {

constexpr int kShortWaitMs = 20;

enum class Act {
    Learn,        // a new phrase
    Raise,        // a phrase chosen under a key of the pinyin index
    RaiseFirst,   // ... of the first-letter index
    RaiseChar,    // a character chosen under a syllable
    Save,         // the phrase dictionary and the learned character order
    ReloadIndex,  // the pinyin index read again, as a switch back to Chinese mode does (saves
                  // first)
    Restart,      // closed and loaded again (saves first)
};

struct Step {
    int who;  // 0: the fixture's engine, 1: the other one
    Act act;
    const char* text = "";  // phrase or character (UTF-8)
    const char* key = "";   // key or syllable
    int times = 1;
};

struct Interleaving {
    const char* what;
    std::vector<Step> steps;
};

// Every block of a phrase index: key -> phrases (UTF-8) with their frequencies, in order.
using IndexDump = std::map<std::string, std::vector<std::pair<std::string, int>>>;

IndexDump DumpIndex(CChnChars& engine, bool initials) {
    const DataFileBuffer& index = initials ? engine.m_initialsIndex : engine.m_pyIndex;
    const KeyBlockSpan span =
        initials ? InitialsIndexBlocks(index.Data(), index.Size())
                 : PinyinIndexBlocks(index.Data(), index.Size(), engine.m_pyIndexWidth);
    IndexDump dump;
    KeyBlock block;
    for (size_t at = 0; ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        auto& phrases = dump[std::string(block.key)];
        for (const PhraseRef& ref : PhraseRefsOf(span, block, engine.m_phraseData.Size())) {
            const std::string_view gbk =
                PhraseAt(engine.m_phraseData.Data(), engine.m_phraseData.Size(), ref.offset);
            phrases.emplace_back(Utf8Of(AString(std::string(gbk).c_str())), ref.frequency);
        }
    }
    return dump;
}

void Apply(CChnChars& engine, const Step& step) {
    for (int i = 0; i < step.times; ++i) {
        switch (step.act) {
            case Act::Learn: {
                const std::string gbk = Gbk(step.text);
                ASSERT_EQ(1, engine.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1));
                break;
            }
            case Act::Raise:
            case Act::RaiseFirst:
                ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidateIn(engine, step.text, step.key),
                                                  step.act == Act::RaiseFirst ? 1 : 0))
                    << step.text;
                break;
            case Act::RaiseChar:
                ASSERT_EQ(1, engine.PromoteChar(CharCandidate(step.text, step.key)));
                break;
            default:
                break;
        }
    }
}

class SharedFolderMerge : public LearningFixture {
  protected:
    // Runs the steps on two engines over the folder, then checks the folder against one
    // engine that made the saved choices in the order the saves wrote them.
    void Check(const Interleaving& interleaving) {
        SCOPED_TRACE(interleaving.what);
        TempFolder origin;
        for (const auto& file : std::filesystem::directory_iterator(folder.Folder())) {
            std::filesystem::copy(file.path(), origin.File(file.path().filename().string()));
        }
        OtherEngine other(folder.Folder());
        CChnChars* engines[] = {&engine, &*other};
        std::vector<Step> pending[2];
        std::vector<Step> saved;
        const auto written = [&](int who) {
            saved.insert(saved.end(), pending[who].begin(), pending[who].end());
            pending[who].clear();
        };
        for (const Step& step : interleaving.steps) {
            CChnChars& e = *engines[step.who];
            switch (step.act) {
                case Act::Save:
                    e.SaveDictionaries(kShortWaitMs);
                    e.SaveAutoAdjust();
                    written(step.who);
                    break;
                case Act::ReloadIndex:
                    e.ReloadCharData(0);
                    written(step.who);
                    break;
                case Act::Restart:
                    e.Close();
                    written(step.who);
                    e.Init();
                    e.LoadDictionaries();
                    break;
                default:
                    Apply(e, step);
                    pending[step.who].push_back(step);
            }
        }
        for (int who : {0, 1}) {
            engines[who]->Close();
            written(who);
        }

        FakeEngineHost oneHost;
        oneHost.dataFolder = origin.Folder();
        ImeSettings oneSettings;
        CChnChars one(oneHost, oneSettings);
        one.Init();
        one.LoadDictionaries();
        for (const Step& step : saved) {
            Apply(one, step);
        }
        Open();
        for (const bool initials : {false, true}) {
            EXPECT_EQ(DumpIndex(one, initials), DumpIndex(engine, initials))
                << (initials ? "first-letter index" : "pinyin index");
        }
        for (const char* syllable : {"shi", "jian"}) {
            EXPECT_EQ(CharsOf(one, syllable), CharsOf(engine, syllable)) << syllable;
        }
        one.Close();
    }
};

// Both raise a phrase each learned to the front of one key block and save one after the
// other: the merge once added up what each side's raise did to the entries behind it, so the
// entry neither chose came out at the top beside the last saver's phrase, ahead of the
// first saver's.
TEST_F(SharedFolderMerge, RaisesToTheFrontOfOneBlockAtOnceBothLead) {
    OtherEngine other(folder.Folder());
    ASSERT_EQ(1, Learn("是见"));
    ASSERT_EQ(1, other.Learn("事间"));
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("是见", "shijian"), 0));
        ASSERT_EQ(1, other->PromotePhrase(other.PhraseCandidate("事间", "shijian"), 0));
    }
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(1, other->SaveDictionaries(kShortWaitMs));
    other->Close();
    Reopen();
    const Phrases block = PhrasesUnder("shijian");
    ASSERT_EQ(4u, block.size());
    EXPECT_EQ((Phrases{"事间", "是见"}), Phrases(block.begin(), block.begin() + 2));
}

TEST_F(SharedFolderMerge, EndsAsIfTheSavedChoicesWereMadeInOneServer) {
    constexpr int kToTheFront = 8;  // from any frequency to the top and to the front
    const Interleaving interleavings[] = {
        {"both raise to the front of one block, the first saves first",
         {{0, Act::Learn, "是见"},
          {1, Act::Learn, "事间"},
          {0, Act::Raise, "是见", "shijian", kToTheFront},
          {1, Act::Raise, "事间", "shijian", kToTheFront},
          {0, Act::Save},
          {1, Act::Save}}},
        {"both raise to the front of one block, the second saves first",
         {{0, Act::Learn, "是见"},
          {1, Act::Learn, "事间"},
          {0, Act::Raise, "是见", "shijian", kToTheFront},
          {1, Act::Raise, "事间", "shijian", kToTheFront},
          {1, Act::Save},
          {0, Act::Save}}},
        {"both raise shipped phrases below the top",
         {{0, Act::Raise, "事件", "shijian"},
          {1, Act::Raise, "时间", "shijian"},
          {0, Act::Save},
          {1, Act::Save}}},
        {"both raise the same phrase",
         {{0, Act::Raise, "事件", "shijian", 3},
          {1, Act::Raise, "事件", "shijian", 2},
          {1, Act::Save},
          {0, Act::Save}}},
        {"one raises after the other saved, without reading the save",
         {{0, Act::Raise, "事件", "shijian", kToTheFront},
          {0, Act::Save},
          {1, Act::Raise, "时间", "shijian", 2},
          {1, Act::Save}}},
        {"one raises after reading the other's save",
         {{0, Act::Raise, "事件", "shijian", kToTheFront},
          {0, Act::Save},
          {1, Act::Restart},
          {1, Act::Raise, "时间", "shijian", kToTheFront},
          {1, Act::Save}}},
        {"the first saves again after the second's save",
         {{0, Act::Learn, "是见"},
          {0, Act::Raise, "是见", "shijian", kToTheFront},
          {0, Act::Save},
          {1, Act::Raise, "事件", "shijian", kToTheFront},
          {1, Act::Save},
          {0, Act::Raise, "时间", "shijian", 3},
          {0, Act::Save}}},
        {"one raises, learns into the block and raises what it learned",
         {{0, Act::Raise, "事件", "shijian", kToTheFront},
          {0, Act::Learn, "是见"},
          {0, Act::Raise, "是见", "shijian", 3},
          {1, Act::Learn, "事间"},
          {1, Act::Raise, "时间", "shijian", kToTheFront},
          {1, Act::Save},
          {0, Act::Save}}},
        {"one learns into the block the other raises in",
         {{0, Act::Learn, "是见"},
          {1, Act::Raise, "事件", "shijian", kToTheFront},
          {1, Act::Save},
          {0, Act::Save}}},
        {"raises in different blocks and indexes",
         {{0, Act::Learn, "时事"},
          {0, Act::Learn, "是事"},
          {0, Act::Raise, "是事", "shishi", kToTheFront},
          {1, Act::RaiseFirst, "事件", "sj", kToTheFront},
          {1, Act::Raise, "事件", "shijian"},
          {0, Act::Save},
          {1, Act::Save}}},
        {"a save between the raises of one side, the other's merge in between",
         {{0, Act::Raise, "事件", "shijian", kToTheFront},
          {1, Act::Raise, "时间", "shijian", 1},
          {1, Act::Save},
          {0, Act::ReloadIndex},
          {0, Act::Raise, "时间", "shijian", kToTheFront},
          {1, Act::Raise, "事件", "shijian", 2},
          {0, Act::Save},
          {1, Act::Save}}},
        {"characters raised to the front of one group at once",
         {{0, Act::RaiseChar, "事", "shi", 3},
          {1, Act::RaiseChar, "是", "shi", 3},
          {1, Act::RaiseChar, "件", "jian", 1},
          {0, Act::Save},
          {1, Act::Save}}},
        {"characters: one raises again after the other's save",
         {{0, Act::RaiseChar, "事", "shi", 3},
          {0, Act::Save},
          {1, Act::RaiseChar, "时", "shi", 1},
          {1, Act::Save},
          {0, Act::RaiseChar, "是", "shi", 3},
          {0, Act::Save}}},
    };
    for (const Interleaving& interleaving : interleavings) {
        Check(interleaving);
        if (HasFatalFailure()) {
            return;
        }
        // The next case starts from the shipped dictionary again.
        engine.Close();
        std::filesystem::remove_all(folder.Folder());
        std::filesystem::create_directories(folder.Folder());
        WriteDictionary(kLearningSyllables, kLearningPhrases);
        Open();
    }
}

}  // namespace
