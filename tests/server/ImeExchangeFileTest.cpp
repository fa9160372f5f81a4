#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../common/TempFolder.h"
#include "ImeExchangeFile.h"
#include "ServerProtocol.h"

namespace {

class ImeExchangeFileTest : public testing::Test {
  protected:
    std::string Read(const char* key) const {
        return ProfileFile(m_dir.File(kExchangeFileName))
            .ReadString(kExchangeSection, key, "<missing>", 512);
    }

    TempFolder m_dir;
    ImeExchangeFile m_file;
};

TEST_F(ImeExchangeFileTest, FirstValuesAreWrittenOncePerRun) {
    m_file.InitImeDat(0, m_dir.Folder(), 1, 4242);
    EXPECT_EQ("1", Read(kImeKeyInputMode));
    EXPECT_EQ("0", Read(kImeKeyMenuUp));
    EXPECT_EQ("0", Read(kImeKeyEnlen));
    EXPECT_EQ("4242", Read(kImeKeyHwndMain));

    // Showing the bar again later in the run must not write them again.
    m_file.WriteEnlen(3);
    m_file.InitImeDat(0, m_dir.Folder(), 0, 99);
    EXPECT_EQ("3", Read(kImeKeyEnlen));
    EXPECT_EQ("4242", Read(kImeKeyHwndMain));

    // Cleared when the tray icon goes at exit: the next start writes them anew.
    EXPECT_EQ(1, m_file.InitImeDat(1, m_dir.Folder(), 0, 99));
    EXPECT_FALSE(m_file.IsInitialised());
    m_file.InitImeDat(0, m_dir.Folder(), 0, 99);
    EXPECT_EQ("0", Read(kImeKeyInputMode));
    EXPECT_EQ("99", Read(kImeKeyHwndMain));
}

TEST_F(ImeExchangeFileTest, OtherRequestsDoNothing) {
    EXPECT_EQ(1, m_file.InitImeDat(2, m_dir.Folder(), 1, 1));
    EXPECT_FALSE(m_file.IsInitialised());
    EXPECT_FALSE(std::filesystem::exists(m_dir.File(kExchangeFileName)));
}

struct WriterCase {
    void (ImeExchangeFile::*write)(int) const;
    const char* key;
};

const WriterCase kWriterCases[] = {
    {&ImeExchangeFile::WriteEmit, kImeKeyEmit},
    {&ImeExchangeFile::WriteInputMode, kImeKeyInputMode},
    {&ImeExchangeFile::WriteMenuUp, kImeKeyMenuUp},
    {&ImeExchangeFile::WriteEnlen, kImeKeyEnlen},
    {&ImeExchangeFile::WriteCtrlBarUp, kImeKeyCtrlBarUp},
    {&ImeExchangeFile::WriteRetVal, kImeKeyRetVal},
};

TEST_F(ImeExchangeFileTest, EachWriterWritesItsOwnKeyAsDecimal) {
    m_file.InitPath(m_dir.Folder());
    for (const WriterCase& c : kWriterCases) {
        SCOPED_TRACE(c.key);
        (m_file.*c.write)(17);
        EXPECT_EQ("17", Read(c.key));
        (m_file.*c.write)(-1);
        EXPECT_EQ("-1", Read(c.key));
    }
}

TEST_F(ImeExchangeFileTest, MenuUpReadsBackWithZeroWhenMissing) {
    m_file.InitPath(m_dir.Folder());
    EXPECT_EQ(0, m_file.ReadMenuUp());
    m_file.WriteMenuUp(1);
    EXPECT_EQ(1, m_file.ReadMenuUp());
}

TEST_F(ImeExchangeFileTest, HandleKeepsItsFullWidth) {
    m_file.InitPath(m_dir.Folder());
    const intptr_t window =
        sizeof(intptr_t) == 8 ? static_cast<intptr_t>(0x123456789LL) : 0x7654321;
    m_file.WriteHwndMain(window);
    EXPECT_EQ(std::to_string(static_cast<long long>(window)), Read(kImeKeyHwndMain));
}

struct StrCase {
    const char* text;
    int length;
    const char* stored;
};

const StrCase kStrCases[] = {
    // The reader drops the leading blank: the text service takes the lone at sign for a space.
    {" ", 1, "@"},
    {"ni hao ", 7, "ni hao @"},  // the at sign keeps the trailing blank
    {"\xC4\xE3\xBA\xC3", 4, "%C4%E3%BA%C3@"},
    {"a\nEmit=1", 8, "a@"},  // a line break never reaches the file
};

TEST_F(ImeExchangeFileTest, CommittedTextIsClosedWithTheAtSign) {
    m_file.InitPath(m_dir.Folder());
    for (const StrCase& c : kStrCases) {
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(m_file.WriteStr(c.text, c.length));
        EXPECT_EQ(c.stored, Read(kImeKeyStr));
    }
    EXPECT_EQ("<missing>", Read(kImeKeyEmit));
}

TEST_F(ImeExchangeFileTest, TheFirstPathStays) {
    TempFolder other;
    m_file.InitPath(m_dir.Folder());
    m_file.InitPath(other.Folder());
    EXPECT_EQ(m_dir.File(kExchangeFileName), m_file.Path());
}

TEST_F(ImeExchangeFileTest, AnOverlongPathWritesNothing) {
    m_file.InitPath(m_dir.Folder() + std::string(kExchangePathLimit, 'x') + "/");
    EXPECT_FALSE(m_file.HasPath());
    m_file.WriteEnlen(1);
    EXPECT_FALSE(m_file.WriteStr("a", 1));
    EXPECT_EQ(0, m_file.ReadMenuUp());
}

// The system's profile functions, counting the writes that reach them.
class CountingProfileApi : public ProfileApi {
  public:
    std::string ReadString(const char* path,
                           const char* section,
                           const char* key,
                           const char* fallback,
                           uint32_t bufferSize) const override {
        return SystemProfileApi().ReadString(path, section, key, fallback, bufferSize);
    }
    int32_t ReadInt(const char* path, const char* section, const char* key,
                    int32_t fallback) const override {
        ++reads;
        return SystemProfileApi().ReadInt(path, section, key, fallback);
    }
    bool WriteString(const char* path, const char* section, const char* key,
                     const char* value) const override {
        ++writes;
        return SystemProfileApi().WriteString(path, section, key, value);
    }
    mutable int writes = 0;
    mutable int reads = 0;
};

// The portable one-open editor, counting its opens and the opens that wrote the file.
class CountingEditor : public ExchangeFileEditor {
  public:
    bool Edit(const std::string& path,
              const std::function<void(ProfileTextEdit&)>& edit) const override {
        ++opens;
        bool changed = false;
        const bool done = PortableExchangeFileEditor().Edit(path, [&](ProfileTextEdit& file) {
            edit(file);
            changed = file.IsChanged();
        });
        writes += done && changed ? 1 : 0;
        return done;
    }
    mutable int opens = 0;
    mutable int writes = 0;
};

// What the text service writes once it fetched the committed text. It removes "str"; an empty
// value is the same to the server's side and to the reader.
void FetchedByTheService(const ProfileFile& file) {
    file.WriteString(kExchangeSection, kImeKeyStr, "");
    file.WriteString(kExchangeSection, kImeKeyEmit, "0");
    file.WriteString(kExchangeSection, kImeKeyRetVal, "0");
}

class GatheredWritesTest : public testing::Test {
  protected:
    GatheredWritesTest() { m_file.InitPath(m_dir.Folder()); }

    std::string Read(const char* key) const {
        return m_exchange.ReadString(kExchangeSection, key, "<missing>", 512);
    }
    // What a key message writes on the usual path: the reset first, then its results.
    void KeyMessage(int enlen, int retVal, const char* emitted = nullptr) {
        m_file.BeginGathering();
        m_file.WriteRetVal(0);
        m_file.WriteEmit(0);
        if (emitted != nullptr) {
            m_file.WriteEmit(1);
            m_file.WriteStr(emitted, static_cast<int>(std::string(emitted).size()));
        }
        m_file.WriteEnlen(enlen);
        m_file.WriteRetVal(retVal);
        m_file.Flush();
    }

    TempFolder m_dir;
    CountingProfileApi m_api;
    CountingEditor m_editor;
    ImeExchangeFile m_file{m_api, &m_editor};
    ProfileFile m_exchange{m_dir.File(kExchangeFileName)};
};

TEST_F(GatheredWritesTest, AKeyMessageWritesTheFileOnceWhenItEnds) {
    m_file.BeginGathering();
    m_file.WriteRetVal(0);
    m_file.WriteEnlen(1);
    m_file.WriteMenuUp(1);
    EXPECT_EQ(1, m_file.ReadMenuUp());  // a gathered value reads back as it stands
    m_file.WriteRetVal(1);
    EXPECT_EQ(0, m_editor.opens);
    EXPECT_EQ("<missing>", Read(kImeKeyRetVal));
    m_file.Flush();
    EXPECT_EQ(1, m_editor.opens);
    EXPECT_EQ("1", Read(kImeKeyRetVal));
    EXPECT_EQ("1", Read(kImeKeyEnlen));
    EXPECT_EQ("1", Read(kImeKeyMenuUp));

    // The next letters: one open each, and a write only where a value changed.
    KeyMessage(2, 1);
    EXPECT_EQ(2, m_editor.opens);
    EXPECT_EQ(2, m_editor.writes);
    KeyMessage(2, 1);
    EXPECT_EQ(3, m_editor.opens);
    EXPECT_EQ(2, m_editor.writes);
    EXPECT_EQ("2", Read(kImeKeyEnlen));
    EXPECT_EQ("0", Read(kImeKeyEmit));

    // Outside a key message every write goes to the file at once.
    m_file.WriteEnlen(3);
    EXPECT_EQ(4, m_editor.opens);
    EXPECT_EQ("3", Read(kImeKeyEnlen));
    EXPECT_EQ(0, m_api.writes);
    EXPECT_EQ(1, m_file.ReadMenuUp());
    EXPECT_EQ(0, m_api.reads);
}

// The file's own text decides what is written: after the text service reset or removed values,
// or after a commit following pending keys, a key message still opens the file once and
// leaves it holding its values.
TEST_F(GatheredWritesTest, EveryKeyMessageOpensTheFileOnce) {
    struct Case {
        const char* what;
        std::function<void(const ProfileFile&)> meanwhile;
        int enlen;
        const char* emitted;
    };
    const auto dropped = [](const ProfileFile& file) {
        file.WriteString(kExchangeSection, kImeKeyEnlen, "0");
    };
    const auto nothing = [](const ProfileFile&) {};
    const Case cases[] = {
        {"a letter after the text was fetched", FetchedByTheService, 1, nullptr},
        {"a letter after a letter", nothing, 2, nullptr},
        {"a commit after pending keys", nothing, 0, "ni"},
        {"a commit after stale input was dropped", dropped, 0, "ni"},
        {"the same commit again before a fetch", nothing, 0, "ni"},
    };
    KeyMessage(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.meanwhile(m_exchange);
        const int opens = m_editor.opens;
        KeyMessage(c.enlen, 1, c.emitted);
        EXPECT_EQ(opens + 1, m_editor.opens);
        EXPECT_EQ(std::to_string(c.enlen), Read(kImeKeyEnlen));
        EXPECT_EQ("1", Read(kImeKeyRetVal));
        EXPECT_EQ(c.emitted != nullptr ? "1" : "0", Read(kImeKeyEmit));
        if (c.emitted != nullptr) {
            EXPECT_EQ(std::string(c.emitted) + "@", Read(kImeKeyStr));
        }
    }
    EXPECT_EQ(0, m_api.writes);
}

// A file the one open cannot take (not plain text: the system reads it through the code page)
// is written through the profile functions, value by value, as before.
TEST_F(GatheredWritesTest, AFileOfOtherTextIsWrittenThroughTheProfileFunctions) {
    m_exchange.WriteString("Other", "name", "\xD6\xD0");
    // As the system reads it back through the code page of the run (not every code page holds
    // these bytes): the key message's writes must leave it so.
    const std::string other = m_exchange.ReadString("Other", "name", "", 16);
    KeyMessage(3, 1, "ni");
    EXPECT_EQ(1, m_editor.opens);
    EXPECT_EQ(0, m_editor.writes);
    EXPECT_EQ(4, m_api.writes);  // RetVal, Emit, str and Enlen, each once
    EXPECT_EQ("3", Read(kImeKeyEnlen));
    EXPECT_EQ("ni@", Read(kImeKeyStr));
    EXPECT_EQ(other, m_exchange.ReadString("Other", "name", "", 16));
    m_file.WriteMenuUp(1);
    EXPECT_EQ(1, m_file.ReadMenuUp());
    EXPECT_EQ(1, m_api.reads);
}

// What others write between two key messages is never taken for what this side wrote.
TEST_F(GatheredWritesTest, ValuesWrittenByOthersAreWrittenAgain) {
    struct Case {
        const char* what;
        std::function<void(const ProfileFile&, const std::string&)> meanwhile;
    };
    const Case cases[] = {
        {"the text service fetched the text and reset Emit and RetVal",
         [](const ProfileFile& file, const std::string&) {
             file.WriteString(kExchangeSection, kImeKeyEmit, "0");
             file.WriteString(kExchangeSection, kImeKeyRetVal, "0");
         }},
        {"the file was removed",
         [](const ProfileFile&, const std::string& path) { std::filesystem::remove(path); }},
        {"another program changed RetVal",
         [](const ProfileFile& file, const std::string&) {
             file.WriteString(kExchangeSection, kImeKeyEmit, "0");
             file.WriteString(kExchangeSection, kImeKeyRetVal, "7");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyMessage(0, 1, "ni");
        c.meanwhile(m_exchange, m_exchange.Path());
        KeyMessage(0, 1, "ni");
        EXPECT_EQ("1", Read(kImeKeyEmit));
        EXPECT_EQ("1", Read(kImeKeyRetVal));
        EXPECT_EQ("ni@", Read(kImeKeyStr));
        EXPECT_EQ("0", Read(kImeKeyEnlen));
    }
}

// The text service erases "str" once it fetched the text, and on dropping stale input also puts
// "Enlen" back to 0: the same text committed again, or the same pending length written again,
// must reach the file although it equals what this side last wrote.
TEST_F(GatheredWritesTest, ValuesTheTextServiceResetAreWrittenAgain) {
    struct Case {
        const char* what;
        int enlen;
        const char* emitted;
        const char* stored;
        std::function<void(const ProfileFile&)> meanwhile;
    };
    const auto dropped = [](const ProfileFile& file) {
        file.WriteString(kExchangeSection, kImeKeyEnlen, "0");
        file.WriteString(kExchangeSection, kImeKeyEmit, "0");
        file.WriteString(kExchangeSection, kImeKeyStr, "");
    };
    const Case cases[] = {
        {"the same text fetched and committed again", 0, "ni", "ni@", FetchedByTheService},
        {"the same punctuation fetched and committed again", 0, "\xA3\xAC", "%A3%AC@",
         FetchedByTheService},
        {"stale input dropped, the same length again", 2, nullptr, nullptr, dropped},
        {"stale input dropped, the same text again", 0, "ni", "ni@", dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyMessage(c.enlen, 1, c.emitted);
        c.meanwhile(m_exchange);
        KeyMessage(c.enlen, 1, c.emitted);
        EXPECT_EQ(std::to_string(c.enlen), Read(kImeKeyEnlen));
        if (c.emitted != nullptr) {
            EXPECT_EQ("1", Read(kImeKeyEmit));
            EXPECT_EQ(c.stored, Read(kImeKeyStr));
        }
        // The next commit starts from a fetched file.
        FetchedByTheService(m_exchange);
        KeyMessage(0, 1);
    }
}

TEST_F(GatheredWritesTest, ARunsFirstValuesAreOneEditAndANewRunWritesThemAnew) {
    m_file.InitImeDat(0, m_dir.Folder(), 1, 7);
    EXPECT_EQ(1, m_editor.opens);
    EXPECT_EQ("1", Read(kImeKeyInputMode));
    EXPECT_EQ("0", Read(kImeKeyMenuUp));
    EXPECT_EQ("0", Read(kImeKeyEnlen));
    EXPECT_EQ("7", Read(kImeKeyHwndMain));
    m_file.InitImeDat(1, m_dir.Folder(), 1, 7);
    m_exchange.WriteString(kExchangeSection, kImeKeyHwndMain, "1");
    m_file.InitImeDat(0, m_dir.Folder(), 1, 7);
    EXPECT_EQ("7", Read(kImeKeyHwndMain));

    // Within a key message they wait for its end with its other writes.
    m_file.InitImeDat(1, m_dir.Folder(), 1, 7);
    m_file.BeginGathering();
    m_file.InitImeDat(0, m_dir.Folder(), 1, 8);
    m_file.WriteRetVal(1);
    EXPECT_EQ("7", Read(kImeKeyHwndMain));
    m_file.Flush();
    EXPECT_EQ("8", Read(kImeKeyHwndMain));
    EXPECT_EQ("1", Read(kImeKeyRetVal));
}

TEST(ImeExchangePath, MustFitTheSystemPathLimit) {
    const size_t name = std::string(kExchangeFileName).size();
    for (size_t length : {kExchangePathLimit - 1, kExchangePathLimit}) {
        SCOPED_TRACE(length);
        ImeExchangeFile file;
        file.InitPath("C:\\" + std::string(length - name - 4, 'd') + "\\");
        EXPECT_EQ(length < kExchangePathLimit, file.HasPath());
    }
}

}  // namespace
