// The word-base manager's steps on the real engine, over a dictionary of the shape the
// program ships (three files, 4-byte pinyin index, first-letter index, thousands of phrases),
// with the user's folder apart from the shipped one: phrases are taught, the word base is
// backed up and restored, more is taught, and the engine is started again from the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../engine/KeyScript.h"
#include "../engine/SearchFixture.h"
#include "DependMapFile.h"
#include "PhraseSaveSet.h"
#include "UserDataCopies.h"
#include "WordBaseContext.h"

namespace {

// Taught in the tests, so absent from the generated dictionary: each of three characters, so
// that its initials go to the first-letter index and its two-character parts (which the
// dictionary holds) give it word links.
struct TaughtPhrase {
    const char* utf8;
    const char* initials;  // typed keys
    const char* fullKey;
};
constexpr TaughtPhrase kBeforeBackup{"新星城", "x x c", "xinxingcheng"};
constexpr TaughtPhrase kAfterBackup{"蓝天桥", "l t q", "lantianqiao"};
constexpr TaughtPhrase kAfterRestore{"南京桥", "n j q", "nanjingqiao"};
constexpr int kDigitsOnAPage = 9;

// Every two-character combination of the fixture's characters (each by its first reading),
// beside the fixture's own phrases.
std::vector<PhraseRecord> GeneratedPhrases() {
    std::vector<SyllableRecord> syllables;
    std::vector<PhraseRecord> phrases;
    std::string error;
    EXPECT_TRUE(ParseSyllableDescription(kSearchSyllables, syllables, error)) << error;
    EXPECT_TRUE(ParsePhraseDescription(kSearchPhrases, phrases, error)) << error;
    std::set<std::string> texts;
    for (const PhraseRecord& phrase : phrases) {
        texts.insert(phrase.text);
    }
    std::vector<std::pair<std::string, std::string>> chars;  // GBK character, reading
    std::set<std::string> seen;
    for (const SyllableRecord& record : syllables) {
        for (size_t i = 0; i + 1 < record.chars.size(); i += 2) {
            if (seen.insert(record.chars.substr(i, 2)).second) {
                chars.emplace_back(record.chars.substr(i, 2), record.syllable);
            }
        }
    }
    for (size_t first = 0; first < chars.size(); ++first) {
        for (size_t second = 0; second < chars.size(); ++second) {
            PhraseRecord phrase;
            phrase.text = chars[first].first + chars[second].first;
            phrase.readings = {{chars[first].second, chars[second].second}};
            phrase.frequency = static_cast<uint8_t>(1 + (first * 7 + second) % 30);
            if (texts.insert(phrase.text).second) {
                phrases.push_back(phrase);
            }
        }
    }
    return phrases;
}

class WordBaseOnEngine : public SearchFixture {
  protected:
    void SetUp() override {
        WriteDictionary(kSearchSyllables, "");
        static const std::vector<PhraseRecord> phrases = GeneratedPhrases();
        PhraseDictBytes bytes;
        std::string error;
        ASSERT_TRUE(WritePhraseDict(phrases, kWideEntryWidth, bytes, error)) << error;
        ASSERT_TRUE(SavePhraseDict(folder.Folder(), bytes, error)) << error;
        m_user = folder.Folder() + "user" +
                 static_cast<char>(std::filesystem::path::preferred_separator);
        std::filesystem::create_directories(m_user);
        host.userFolder = m_user;
        // The server's first start: the user's word base is made from the shipped one, and
        // the factory backup beside it.
        const bool isFirstStart = !HoldsEveryWordBaseFile(BackupFilesIn(m_user));
        Open();
        ASSERT_TRUE(isFirstStart);
        ASSERT_TRUE(MakeFactoryBackup(folder.Folder(), m_user));
        ASSERT_FALSE(PhraseFilesRefused());
    }

    bool PhraseFilesRefused() const {
        for (const std::string& name : PhraseSetFileNames()) {
            if (engine.LoadReport().Find(name) != nullptr) {
                ADD_FAILURE() << engine.LoadReport().Find(name)->reason;
                return true;
            }
        }
        return false;
    }

    WordBaseContext Context() {
        WordBaseContext context = EngineWordBaseContext(engine, m_user);
        context.now = [this] { return m_now; };
        return context;
    }

    std::string BackUp() {
        m_now += 600;
        const BackupSaveOutcome outcome = SaveCurrentWordBase(Context(), m_now);
        // Already saved when an earlier backup of this minute holds the same files.
        EXPECT_TRUE(outcome.result == BackupSaveResult::Saved ||
                    outcome.result == BackupSaveResult::AlreadySaved);
        return outcome.folderName;
    }

    void Restore(const std::string& folderName) {
        m_now += 600;
        const RestoreOutcome outcome = SetCurrentWordBase(Context(), folderName);
        EXPECT_EQ(RestoreResult::Restored, outcome.result);
        EXPECT_FALSE(outcome.keptFolderName.empty());
    }

    // Taught as a person teaches it: the full pinyin typed, the phrase's first two characters
    // chosen as one segment and its last as the next, and the phrase is learned when the
    // next input begins.
    void Teach(const TaughtPhrase& phrase) {
        const std::string text = phrase.utf8;
        script.Type("Esc " + Spaced(phrase.fullKey));
        Choose(text.substr(0, 6));  // UTF-8: three bytes a character
        Choose(text.substr(6));
        EXPECT_EQ(text, script.Text());
        script.Type("a Esc");
        script.ClearText();
    }

    // Presses the digit of the candidate on display.
    void Choose(const std::string& utf8) {
        const AStringArray& shown = host.paneTexts.texts;
        for (int i = 0; i < shown.GetSize() && i < kDigitsOnAPage; ++i) {
            if (Utf8Of(shown[i]) == utf8) {
                script.Type(std::to_string(i + 1));
                return;
            }
        }
        ADD_FAILURE() << utf8 << " is not on the page: " << script.Shown(kDigitsOnAPage);
    }

    bool Shows(const std::string& keys, const std::string& utf8) {
        script.Type("Esc " + keys);
        const std::string shown = script.Shown(kDigitsOnAPage);
        script.Type("Esc");
        return (" " + shown + " ").find(" " + utf8 + " ") != std::string::npos;
    }

    // Whether typing the phrase's initials, and its full pinyin, offers it on the first page
    // (the two must agree).
    bool Offers(const TaughtPhrase& phrase) {
        const bool byInitials = Shows(phrase.initials, phrase.utf8);
        const bool byFullPinyin = Shows(Spaced(phrase.fullKey), phrase.utf8);
        EXPECT_EQ(byInitials, byFullPinyin) << phrase.utf8;
        return byInitials && byFullPinyin;
    }

    struct Offered {
        const TaughtPhrase* phrase;
        bool isOffered;
    };
    void ExpectOffered(std::initializer_list<Offered> cases) {
        for (const Offered& c : cases) {
            EXPECT_EQ(c.isOffered, Offers(*c.phrase)) << c.phrase->utf8;
        }
    }

    static std::string Spaced(const std::string& keys) {
        std::string spaced;
        for (char c : keys) {
            spaced += (spaced.empty() ? "" : " ") + std::string(1, c);
        }
        return spaced;
    }

    void Restart() {
        engine.Close();
        Open();
        EXPECT_FALSE(PhraseFilesRefused());
    }

    std::vector<std::string> DamagedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_user)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 8 && name.substr(name.size() - 8) == kDamagedCopySuffix) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::string m_user;
    int64_t m_now = 2000000000;
    KeyScript script{engine, host};
};

// What was taught before a backup comes back with it, what was taught after it goes, what is
// taught into the restored base stays - at once and after a restart, in either input mode -
// and no start refuses the files.
TEST_F(WordBaseOnEngine, RestoredBaseIsServedWholeAndLearningGoesOnInIt) {
    for (const bool western : {false, true}) {
        SCOPED_TRACE(western ? "restored in Western mode" : "restored in Chinese mode");
        Teach(kBeforeBackup);
        const std::string backup = BackUp();
        Teach(kAfterBackup);

        settings[ImeIndex::WesternMode] = western ? 1 : 0;
        Restore(backup);
        EXPECT_FALSE(engine.m_phraseData.IsEmpty());
        if (western) {
            settings[ImeIndex::WesternMode] = 0;
            engine.OnInputModeSwitched(1, 0);
        }
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}});
        Teach(kAfterRestore);
        Restart();
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}, {&kAfterRestore, true}});

        // The factory backup holds the shipped word base: nothing taught, no word links.
        Restore(kFactoryBackupName);
        ExpectOffered({{&kBeforeBackup, false}, {&kAfterBackup, false}, {&kAfterRestore, false}});
        EXPECT_EQ(0, engine.m_dependByChar.GetCount());
        EXPECT_EQ(0, engine.m_dependByPhrase.GetCount());
        Restart();
        ExpectOffered({{&kBeforeBackup, false}});
        EXPECT_EQ(0, engine.m_dependByChar.GetCount());
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_FALSE(std::filesystem::exists(m_user + kPhraseSaveSetFileName));
    }
}

// The word links name phrases by their offsets in the texts: they come back with the base
// they were learned in.
TEST_F(WordBaseOnEngine, WordLinksComeBackWithTheirBase) {
    Teach(kBeforeBackup);
    const int charLinks = engine.m_dependByChar.GetCount();
    const int phraseLinks = engine.m_dependByPhrase.GetCount();
    ASSERT_GT(charLinks + phraseLinks, 0);
    const std::string backup = BackUp();
    Restore(kFactoryBackupName);
    ASSERT_EQ(0, engine.m_dependByChar.GetCount() + engine.m_dependByPhrase.GetCount());
    Restore(backup);
    EXPECT_EQ(charLinks, engine.m_dependByChar.GetCount());
    EXPECT_EQ(phraseLinks, engine.m_dependByPhrase.GetCount());
    Restart();
    EXPECT_EQ(charLinks, engine.m_dependByChar.GetCount());
    EXPECT_EQ(phraseLinks, engine.m_dependByPhrase.GetCount());
}

// A backup the engine would refuse is not put in place: the word base stays as it was.
TEST_F(WordBaseOnEngine, DamagedBackupIsNotSetAsCurrent) {
    Teach(kBeforeBackup);
    const std::string backup = BackUp();
    // The first-letter index names a phrase past the end of the texts.
    const std::string initials = BackupFilesIn(BackupFolderPath(m_user, backup)).paths[2];
    std::ofstream(initials, std::ios::binary | std::ios::trunc) << "bj\xFF\xFF\xFF\x05";
    Teach(kAfterBackup);
    m_now += 600;
    EXPECT_EQ(RestoreResult::BackupDamaged, SetCurrentWordBase(Context(), backup).result);
    ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}});
    Restart();
    ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}});
}

}  // namespace
