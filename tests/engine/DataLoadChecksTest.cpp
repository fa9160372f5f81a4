// Every data file the engine loads is checked: a damaged copy is refused and reported under
// its own name (trace and load report), the conversion keeps what still loads, and nothing is
// learned into a refused file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "CharDataChecks.h"
#include "CharDataFixture.h"
#include "CharOrderList.h"
#include "SearchFixture.h"

namespace {

// The first byte of the first entry of a key-block file (the byte after the first key).
size_t FirstEntryByte(const std::string& bytes, size_t start) {
    size_t at = start;
    while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) < 0x80) {
        ++at;
    }
    return at;
}

struct DamageCase {
    const char* name;
    const char* file;
    std::function<void(std::string&)> damage;
    const char* refused;  // the file the report names
    DataFileNeed need;
};

class DataLoadChecks : public SearchFixture {
  protected:
    // Loads the folder in an engine of its own, which is closed again.
    std::vector<DataLoadProblem> LoadFresh(int orderChoice = kFixedOrder) {
        FakeEngineHost freshHost;
        freshHost.dataFolder = folder.Folder();
        ImeSettings freshSettings;
        freshSettings[ImeIndex::NumberOfCandidatesShown] = 10;
        freshSettings[ImeIndex::candidateOrderChoice] = orderChoice;
        CChnChars fresh(freshHost, freshSettings);
        fresh.Init();
        fresh.LoadDictionaries();
        std::vector<DataLoadProblem> problems = fresh.LoadReport().Problems();
        lastRecordWidth = fresh.m_charRecordWidth;
        traces = freshHost.CountCalls("Trace");
        fresh.Close();
        return problems;
    }

    static const DataLoadProblem* Find(const std::vector<DataLoadProblem>& problems,
                                       const std::string& file) {
        for (const DataLoadProblem& problem : problems) {
            if (problem.fileName == file) {
                return &problem;
            }
        }
        return nullptr;
    }

    int lastRecordWidth = 0;
    int traces = 0;
};

TEST_F(DataLoadChecks, EachDamagedFileIsRefusedUnderItsName) {
    const char* files[] = {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx",
                           "ch2pypz1.bin", "gbkflat.dic",   "pykeys.dic"};
    std::map<std::string, std::string> good;
    for (const char* file : files) {
        good[file] = TempFolder::Read(folder.File(file));
    }
    // The sound folder loads every one of them.
    const std::vector<DataLoadProblem> sound = LoadFresh();
    for (const char* file : files) {
        EXPECT_EQ(nullptr, Find(sound, file)) << Find(sound, file)->reason;
    }

    const DamageCase cases[] = {
        {"phrase texts cut inside a phrase", "CiZuFlat.igb",
         [](std::string& b) { b.resize(b.size() - 2); }, "CiZuFlat.igb", DataFileNeed::Required},
        {"pinyin index empty", "pycizudic.idx", [](std::string& b) { b.clear(); },
         "pycizudic.idx", DataFileNeed::Required},
        {"pinyin index entry past the texts", "pycizudic.idx",
         [](std::string& b) { b[FirstEntryByte(b, 1)] = '\xFF'; }, "pycizudic.idx",
         DataFileNeed::Required},
        {"first-letter index cut inside an entry", "py2_3ZiCi1stZuMu.idx",
         [](std::string& b) { b.resize(FirstEntryByte(b, 0) + 2); }, "py2_3ZiCi1stZuMu.idx",
         DataFileNeed::Required},
        {"readings cut short", "ch2pypz1.bin", [](std::string& b) { b.resize(b.size() - 3); },
         "ch2pypz1.bin", DataFileNeed::Required},
        {"reading letter flipped", "ch2pypz1.bin",
         [](std::string& b) { b[b.find("zhong")] = '#'; }, "ch2pypz1.bin",
         DataFileNeed::Required},
        {"record count zeroed", "ch2pypz1.bin", [](std::string& b) { b[4] = b[5] = 0; },
         "ch2pypz1.bin", DataFileNeed::Required},
        {"record count past the records", "ch2pypz1.bin", [](std::string& b) { ++b[4]; },
         "ch2pypz1.bin", DataFileNeed::Required},
        {"flags of the last record beyond its class", "ch2pypz1.bin",
         [](std::string& b) { b.back() = '\x41'; }, "ch2pypz1.bin", DataFileNeed::Required},
        {"character order ends one record early", "gbkflat.dic",
         [](std::string& b) {
             const size_t records = CharListRecordCount(
                 reinterpret_cast<const uint8_t*>(b.data()), b.size(), kPlainRecordWidth);
             b[(records - 1) * 2] = b[(records - 1) * 2 + 1] = 0;
         },
         "gbkflat.dic", DataFileNeed::Required},
        {"character order cut inside a record", "gbkflat.dic",
         [](std::string& b) { b.resize(b.size() - 1); }, "gbkflat.dic", DataFileNeed::Required},
        {"character order byte not GBK", "gbkflat.dic", [](std::string& b) { b[0] = ' '; },
         "gbkflat.dic", DataFileNeed::Required},
        {"key table group past the list", "pykeys.dic",
         [](std::string& b) { b[FirstEntryByte(b, 0) + 1] = '\x7F'; }, "gbkflat.dic",
         DataFileNeed::Required},
        {"key table too short", "pykeys.dic", [](std::string& b) { b.resize(50); },
         "pykeys.dic", DataFileNeed::Required},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [file, bytes] : good) {
            folder.Write(file, bytes);
        }
        std::string bytes = good[c.file];
        c.damage(bytes);
        folder.Write(c.file, bytes);
        const std::vector<DataLoadProblem> problems = LoadFresh();
        const DataLoadProblem* problem = Find(problems, c.refused);
        ASSERT_NE(nullptr, problem);
        EXPECT_EQ(c.need, problem->need);
        EXPECT_NE(std::string::npos, problem->reason.find(c.refused)) << problem->reason;
        EXPECT_GT(traces, 0);
    }
}

// The phrase set loads beside the character data, its largest index on a thread of its own:
// with several files damaged at once, each is still reported, in the order the loading meets
// them, and the sound ones are kept.
TEST_F(DataLoadChecks, SeveralDamagedFilesAreReportedInLoadOrder) {
    const auto damage = [this](const char* file, const std::function<void(std::string&)>& how) {
        std::string bytes = TempFolder::Read(folder.File(file));
        how(bytes);
        folder.Write(file, bytes);
    };
    damage("ch2pypz1.bin", [](std::string& b) { b.resize(b.size() - 3); });
    damage("gbkflat.dic", [](std::string& b) { b.resize(b.size() - 1); });
    damage("pycizudic.idx", [](std::string& b) { b[FirstEntryByte(b, 1)] = '\xFF'; });
    damage("py2_3ZiCi1stZuMu.idx", [](std::string& b) { b.resize(FirstEntryByte(b, 0) + 2); });

    const std::vector<std::string> damaged = {"ch2pypz1.bin", "gbkflat.dic", "pycizudic.idx",
                                              "py2_3ZiCi1stZuMu.idx"};
    std::vector<std::string> refused;  // the small fixture lacks some optional files besides
    for (const DataLoadProblem& problem : LoadFresh()) {
        if (std::find(damaged.begin(), damaged.end(), problem.fileName) != damaged.end()) {
            refused.push_back(problem.fileName);
        }
    }
    EXPECT_EQ(damaged, refused);
}

// The learned order is the user's own: a damaged one stays on disk untouched, the fixed
// order serves the conversion, and nothing is learned into it.
TEST_F(DataLoadChecks, ADamagedLearnedOrderGivesWayToTheFixedOne) {
    LoadFresh(kAutoOrder);  // makes "flatAuto.dic" from the fixed order
    const std::string learned = TempFolder::Read(folder.File(kAutoOrderFileName));
    ASSERT_FALSE(learned.empty());
    const DamageCase cases[] = {
        {"frequency above 31", kAutoOrderFileName, [](std::string& b) { b[2] = '\xC8'; },
         kAutoOrderFileName, DataFileNeed::Optional},
        {"no closing zero", kAutoOrderFileName,
         [](std::string& b) {
             b.resize(CharListRecordCount(reinterpret_cast<const uint8_t*>(b.data()), b.size(),
                                          kAutoRecordWidth) *
                      kAutoRecordWidth);
         },
         kAutoOrderFileName, DataFileNeed::Optional},
        {"a character the fixed order lacks", kAutoOrderFileName,
         [](std::string& b) { b[0] = '\xFE', b[1] = '\x4F'; }, kAutoOrderFileName,
         DataFileNeed::Optional},
        {"a record less than the fixed order", kAutoOrderFileName,
         [](std::string& b) { b.erase(0, kAutoRecordWidth); }, kAutoOrderFileName,
         DataFileNeed::Optional},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = learned;
        c.damage(bytes);
        folder.Write(c.file, bytes);
        const std::vector<DataLoadProblem> problems = LoadFresh(kAutoOrder);
        const DataLoadProblem* problem = Find(problems, c.refused);
        ASSERT_NE(nullptr, problem);
        EXPECT_EQ(c.need, problem->need);
        EXPECT_NE(std::string::npos, problem->reason.find(c.refused)) << problem->reason;
        EXPECT_EQ(nullptr, Find(problems, kFixedOrderFileName));
        EXPECT_EQ(kPlainRecordWidth, lastRecordWidth);
        EXPECT_EQ(bytes, TempFolder::Read(folder.File(kAutoOrderFileName)));
    }
}

TEST_F(DataLoadChecks, AMissingBig5TableIsReportedAsOptional) {
    const std::vector<DataLoadProblem> problems = LoadFresh();
    const DataLoadProblem* problem = Find(problems, "gbk2b5.bin");
    ASSERT_NE(nullptr, problem);
    EXPECT_EQ(DataFileNeed::Optional, problem->need);
}

// The stroke table is read on the stroke filter's first use: a damaged one is reported then,
// and every stroke test stays undecidable, so the filter keeps the candidates.
TEST_F(DataLoadChecks, ADamagedStrokeTableTurnsTheStrokeFilterOff) {
    folder.Write("bihuaku.bin", std::string("\x01\x00\x05\x00\x00\x00zh", 8));
    Open();
    EXPECT_EQ(nullptr, engine.LoadReport().Find("bihuaku.bin"));
    EXPECT_EQ(-1, engine.MatchStrokePrefix(AString("zhong"), Gbk("中").c_str(), "I"));
    const DataLoadProblem* problem = engine.LoadReport().Find("bihuaku.bin");
    ASSERT_NE(nullptr, problem);
    EXPECT_EQ(DataFileNeed::Optional, problem->need);
    EXPECT_NE(std::string::npos, problem->reason.find("bihuaku.bin"));
    engine.Close();
}

// A save cut off between the phrase texts and the index leaves a phrase in the texts that no
// key finds; the next load files it again.
TEST_F(DataLoadChecks, APhraseMissingFromTheIndexIsFiledAgain) {
    std::string texts = TempFolder::Read(folder.File("CiZuFlat.igb"));
    texts += Gbk("南北") + std::string(1, '\0');
    folder.Write("CiZuFlat.igb", texts);
    Open();
    CandidateArray found;
    engine.LookupCandidates(AString("nanbei"), found);
    AString first;
    ASSERT_GT(found.GetSize(), 0);
    engine.BuildCandidateText(found[0], first);
    EXPECT_EQ(Gbk("南北"), first.GetString());
    EXPECT_NE(0, engine.m_pyIndexDirty);  // saved with the next save
    engine.Close();
}

// What the server shows: every refused file by name, the required ones first; a file that
// loads again is no longer listed.
TEST(DataLoadReport, MessageNamesEachFileOnceRequiredFirst) {
    DataLoadReport report;
    std::vector<std::string> traced;
    report.SetListener([&traced](const DataLoadProblem& p) { traced.push_back(p.reason); });
    report.Add("bihuaku.bin", "cannot be read", DataFileNeed::Optional);
    report.Add("pykeys.dic", "/data/pykeys.dic: too short", DataFileNeed::Required);
    report.Add("pykeys.dic", "/data/pykeys.dic: damaged key block", DataFileNeed::Required);
    EXPECT_EQ((std::vector<std::string>{"bihuaku.bin: cannot be read", "/data/pykeys.dic: too short",
                                        "/data/pykeys.dic: damaged key block"}),
              traced);
    EXPECT_TRUE(report.HasRequiredProblem());
    const std::string text = report.MessageText();
    EXPECT_LT(text.find("/data/pykeys.dic: damaged key block"), text.find("bihuaku.bin"));
    EXPECT_EQ(std::string::npos, text.find("too short"));
    report.Forget("pykeys.dic");
    EXPECT_FALSE(report.HasRequiredProblem());
    report.Forget("bihuaku.bin");
    EXPECT_EQ("", report.MessageText());
}

}  // namespace
