// The exchange file while another process rewrites it: the text service's reads and writes,
// done through its own code in this process, against the server's writer in a child that
// rewrites the file as fast as it can. Every write (a profile write, or the server's one open
// of the file for a key message) cuts the file to nothing and writes it again; no read may
// take that for the values, and no write may put it back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "../common/ChildTestProcess_win.h"
#include "../common/TempFolder.h"
#include "ExchangeFileAccess_win.h"
#include "ExchangeProfile_win.h"
#include "ExchangeSnapshot_win.h"
#include "ExchangeTextRead_win.h"
#include "ImeExchangeFile.h"

namespace {

constexpr const char* kRewriterVariable = "ZLT_EXCHANGE_REWRITER";  // "<event prefix>|<folder>"
constexpr DWORD kRewriterStartWaitMs = 60000;
constexpr DWORD kRewriterEndWaitMs = 60000;
// Reads of a file that, unguarded, is found empty in about one read of ten.
constexpr int kReadsDuringRewrites = 150;
constexpr intptr_t kBarWindow = 0x1234;
constexpr char kCommitted[] = "ab";

std::string RewriterEventName(const std::string& prefix, const char* what) {
    return "ZltExchangeRewriter_" + prefix + "_" + what;
}

// The values the server wrote first; the rewriter then keeps writing "Enlen" 3 and 4.
void WriteServerValues(ImeExchangeFile& server, const std::string& folder) {
    server.InitPath(folder);
    server.InitImeDat(0, folder, 0, kBarWindow);  // Western: the reader's fallback is Chinese
    server.WriteEnlen(3);
    server.WriteStr(kCommitted, 2);
}

// The child's part: the server's writer, rewriting the file until told to stop.
TEST(ExchangeRewriterChild, RewritesUntilStopped) {
    const char* task = std::getenv(kRewriterVariable);
    if (task == nullptr) {
        GTEST_SKIP() << "run by ExchangeRewrite in a process of its own";
    }
    const std::string value(task);
    const std::string prefix = value.substr(0, value.find('|'));
    const std::string folder = value.substr(value.find('|') + 1);
    HANDLE started =
        OpenEventA(EVENT_MODIFY_STATE, FALSE, RewriterEventName(prefix, "started").c_str());
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, RewriterEventName(prefix, "stop").c_str());
    ASSERT_NE(nullptr, started);
    ASSERT_NE(nullptr, stop);
    ImeExchangeFile server(ExchangeProfileApi(), &ExchangeFileEditorOfServer());
    server.InitPath(folder);
    int rewrites = 0;
    do {
        server.WriteEnlen(3 + rewrites % 2);
        if (++rewrites == 1) {
            SetEvent(started);
        }
    } while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT);
    CloseHandle(started);
    CloseHandle(stop);
}

TEST(ExchangeRewrite, NeitherEndTakesARewriteForTheValues) {
    TempFolder folder;
    const std::string path = folder.File(kExchangeFileName);
    ImeExchangeFile server(ExchangeProfileApi(), &ExchangeFileEditorOfServer());
    WriteServerValues(server, folder.Folder());

    const std::string prefix = std::to_string(GetCurrentProcessId());
    HANDLE started =
        CreateEventA(nullptr, TRUE, FALSE, RewriterEventName(prefix, "started").c_str());
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, RewriterEventName(prefix, "stop").c_str());
    ASSERT_NE(nullptr, started);
    ASSERT_NE(nullptr, stop);
    const TempFolder outputs;
    ChildTestProcess rewriter("ExchangeRewriterChild.*", kRewriterVariable,
                              prefix + "|" + folder.Folder(), outputs.File("rewriter.txt"));
    ASSERT_TRUE(rewriter.IsStarted());
    if (WaitForSingleObject(started, kRewriterStartWaitMs) != WAIT_OBJECT_0) {
        SetEvent(stop);
        rewriter.ExpectPassed(kRewriterEndWaitMs);
        FAIL() << "the rewriter did not start";
    }

    // What the text service does around a key: the section's numbers, the committed text,
    // and its own writes back ("Capslock" here, "Emit" and "RetVal" after a commit).
    int wrongModes = 0;
    int wrongLengths = 0;
    int wrongTexts = 0;
    for (int read = 0; read < kReadsDuringRewrites; ++read) {
        ExchangeSnapshot values(path.c_str());
        wrongModes += values.Int(kImeKeyInputMode, -1) != 0;
        const int length = values.Int(kImeKeyEnlen, -1);
        wrongLengths += length != 3 && length != 4;
        wrongTexts += ReadExchangeText(path.c_str()) != kCommitted;
        WriteExchangeValue(path.c_str(), kImeKeyCapslock, read % 2 != 0 ? "1" : "0");
    }
    SetEvent(stop);
    rewriter.ExpectPassed(kRewriterEndWaitMs);
    CloseHandle(started);
    CloseHandle(stop);

    EXPECT_EQ(0, wrongModes);
    EXPECT_EQ(0, wrongLengths);
    EXPECT_EQ(0, wrongTexts);
    // Neither end wrote the other's values away.
    EXPECT_EQ(
        std::to_string(kBarWindow),
        ExchangeProfileApi().ReadString(path.c_str(), kExchangeSection, kImeKeyHwndMain, "", 64));
}

// Writes `bytes` as the whole file and gives it the time of change `time`.
bool SetTimeOfChange(const std::string& path, const FILETIME& time, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return ok;
}

// A profile read of a file whose time of change did not move may answer from the process's
// cached copy: a file met empty in the middle of a rewrite and written whole within the same
// tick of the clock would go on reading empty. The read again must look at the file itself.
TEST(ExchangeRewrite, AReadAgainLooksPastTheCachedCopy) {
    TempFolder folder;
    const std::string path = folder.Write(kExchangeFileName, "");
    const FILETIME oneTick = {0, 31000000};  // one time of change for both states of the file
    ASSERT_TRUE(SetTimeOfChange(path, oneTick, ""));
    EXPECT_EQ(-1, ExchangeSnapshot(path.c_str()).Int(kImeKeyEnlen, -1));

    ASSERT_TRUE(
        SetTimeOfChange(path, oneTick, "[IME]\r\nhwndMain=4660\r\nInputMode=0\r\nEnlen=3\r\n"));
    ExchangeSnapshot values(path.c_str());
    EXPECT_EQ(3, values.Int(kImeKeyEnlen, -1));
    EXPECT_EQ(0, values.Int(kImeKeyInputMode, -1));
}

}  // namespace
