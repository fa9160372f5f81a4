// The exchange file's values for the calls of one keystroke: the handler call reuses what its
// own test call read, and nothing else does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ExchangeSnapshot_win.h"
#include "ServerProtocol.h"

namespace {

constexpr uint32_t kLetterN = 'N';
constexpr uint32_t kLetterData = 0x00310001;

class KeystrokeExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[MAX_PATH] = {};
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
        char file[MAX_PATH] = {};
        ASSERT_NE(0u, GetTempFileNameA(folder, "zlt", 0, file));
        m_path = file;
        SetPending(0);
    }
    void TearDown() override { DeleteFileA(m_path.c_str()); }

    // What the server would write while it handles a key.
    void SetPending(int length) {
        WritePrivateProfileStringA(kExchangeSection, kImeKeyEnlen, std::to_string(length).c_str(),
                                   m_path.c_str());
    }
    int Pending() { return m_keystroke.Values().Int(kImeKeyEnlen, -1); }

    std::string m_path;
    KeystrokeExchange m_keystroke;
};

TEST_F(KeystrokeExchangeTest, TheHandlerOfTheKeystrokeTestedTakesTheTestsValues) {
    m_keystroke.BeginTest(m_path.c_str(), kLetterN, kLetterData, true);
    EXPECT_EQ(0, Pending());
    SetPending(3);
    m_keystroke.EndTest(true);
    m_keystroke.BeginHandler(m_path.c_str(), kLetterN, kLetterData, true);
    EXPECT_EQ(0, Pending());
    // A message to the server spends them.
    m_keystroke.Values().Forget();
    EXPECT_EQ(3, Pending());
    SetPending(4);
    m_keystroke.EndHandler();
    // The next keystroke reads afresh.
    m_keystroke.BeginTest(m_path.c_str(), kLetterN, kLetterData, false);
    EXPECT_EQ(4, Pending());
}

TEST_F(KeystrokeExchangeTest, EveryOtherCallReadsAfresh) {
    struct Case {
        const char* name;
        bool eaten;           // what the test call answered
        uint32_t handlerVk;   // the keystroke the handler call is for
        bool handlerIsDown;
    };
    const Case cases[] = {
        {"a key the test passed", false, kLetterN, true},
        {"another key", true, 'M', true},
        {"the release of the key", true, kLetterN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPending(0);
        m_keystroke.BeginTest(m_path.c_str(), kLetterN, kLetterData, true);
        EXPECT_EQ(0, Pending());
        SetPending(2);
        m_keystroke.EndTest(c.eaten);
        m_keystroke.BeginHandler(m_path.c_str(), c.handlerVk, kLetterData, c.handlerIsDown);
        EXPECT_EQ(2, Pending());
        m_keystroke.EndHandler();
    }
    // A handler call repeated for one keystroke reads again too.
    m_keystroke.BeginTest(m_path.c_str(), kLetterN, kLetterData, true);
    EXPECT_EQ(2, Pending());
    m_keystroke.EndTest(true);
    m_keystroke.BeginHandler(m_path.c_str(), kLetterN, kLetterData, true);
    m_keystroke.EndHandler();
    SetPending(5);
    m_keystroke.BeginHandler(m_path.c_str(), kLetterN, kLetterData, true);
    EXPECT_EQ(5, Pending());
    m_keystroke.EndHandler();
}

}  // namespace
