// The word-base manager's steps on the real engine, over a generated dictionary of the
// shape the program ships (GeneratedDataFolder.h), with the user's folder apart from the
// shipped one as the server has it: phrases are taught by typing, the word base is backed up
// and restored, and the engine is started again from the files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/GeneratedDataFolder.h"
#include "../engine/KeyScript.h"
#include "UserDataCopies.h"
#include "WordBaseContext.h"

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

class WordBaseEngineFixture : public SearchFixture {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteGeneratedDataFolder(folder.Folder(), {}, error)) << error;
        m_user = MakeUserFolder();
        ASSERT_FALSE(m_user.empty());
        host.userFolder = m_user;
        // The server's first start: the user's word base is made from the shipped one, and
        // the factory backup beside it.
        const bool isFirstStart = !HoldsEveryWordBaseFile(BackupFilesIn(m_user));
        Open();
        ASSERT_TRUE(isFirstStart);
        ASSERT_TRUE(MakeFactoryBackup(folder.Folder(), m_user));
        ASSERT_FALSE(PhraseFilesRefused());
    }

    // The user's folder beside the shipped one, its path ending in a separator.
    virtual std::string MakeUserFolder() {
        const std::string user = folder.Folder() + "user" +
                                 static_cast<char>(std::filesystem::path::preferred_separator);
        std::filesystem::create_directories(user);
        return user;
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
