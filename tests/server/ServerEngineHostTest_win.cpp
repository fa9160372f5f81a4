// The server's engine host and exchange-file link in this process, on the process-wide
// records that start-up would fill; each test sets what it needs.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "../common/TempFolder.h"
#include "ExchangeLink_win.h"
#include "ExchangeProfile_win.h"
#include "MsgBox_win.h"
#include "ServerEngineHost_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"

namespace {

class ServerEngineHostTest : public testing::Test {
  protected:
    void SetUp() override {
        g_folders.server = m_dir.Folder();
        g_folders.data = m_dir.Folder();
        g_folders.user = m_dir.Folder();
        g_exchangeFile =
            ImeExchangeFile(ExchangeProfileApi(), &ExchangeFileEditorOfServer());  // a fresh path
        g_uiSettings = UiSettings{};
    }
    void TearDown() override {
        if (g_barWindow != nullptr) {
            DestroyWindow(g_barWindow);
            g_barWindow = nullptr;
        }
    }

    std::string Exchange(const char* key) const {
        char value[512] = {};
        GetPrivateProfileStringA(kExchangeSection, key, "<missing>", value, sizeof value,
                                 m_dir.File(kExchangeFileName).c_str());
        return value;
    }

    AString Format(const char* format, int noLookup, ...) {
        va_list args;
        va_start(args, noLookup);
        AString text = m_host.FormatUIStringV(format, noLookup, args);
        va_end(args);
        return text;
    }

    TempFolder m_dir;
    ServerEngineHost m_host;
};

TEST_F(ServerEngineHostTest, FirstExchangeValuesNameTheBarWindow) {
    g_barWindow =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, g_barWindow);
    g_imeSettings[ImeIndex::WesternMode] = 0;
    InitImeDat(0);
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(g_barWindow)), Exchange(kImeKeyHwndMain));
    EXPECT_EQ("1", Exchange(kImeKeyInputMode));

    // The engine's writes go to the same file.
    m_host.WriteImeEmit(1);
    m_host.WriteImeStr("ni", 2);
    m_host.WriteImeRetVal(1);
    m_host.WriteImeInputMode(0);
    EXPECT_EQ("1", Exchange(kImeKeyEmit));
    EXPECT_EQ("ni@", Exchange(kImeKeyStr));
    EXPECT_EQ("1", Exchange(kImeKeyRetVal));
    EXPECT_EQ("0", Exchange(kImeKeyInputMode));
}

TEST_F(ServerEngineHostTest, NothingIsWrittenBeforeThePathIsBuilt) {
    m_host.WriteImeEmit(1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File(kExchangeFileName)));
}

TEST_F(ServerEngineHostTest, CommandsArePostedToTheBar) {
    g_barWindow =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    m_host.PostCommand(ID_CLEAR_INPUT);
    MSG message = {};
    ASSERT_TRUE(PeekMessageW(&message, g_barWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(ID_CLEAR_INPUT), message.wParam);
    EXPECT_EQ(0, message.lParam);
}

TEST_F(ServerEngineHostTest, FormattedTextsAreBoundedAndTranslated) {
    const std::string longText(2000, 'x');
    EXPECT_EQ(651, Format("%s", 1, longText.c_str()).GetLength());

    const std::string iniPath = m_dir.Write(
        "vendrasi.ini", "[UI_STR]\r\nCannot open %s=\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA%s\r\n");
    g_uiSettings.language.effectiveLanguage = kUiChineseSimplified;
    g_uiSettings.language.iniPath = AString(iniPath.c_str());
    EXPECT_STREQ(
        "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA"
        "a.dic",
        Format("Cannot open %s", 0, "a.dic"));
    EXPECT_STREQ("Cannot open a.dic", Format("Cannot open %s", 1, "a.dic"));

    // The engine formats its tips at nearly every key: the file is read for a text once, and
    // later keys take the translation kept.
    std::filesystem::remove(iniPath);
    EXPECT_STREQ(
        "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA"
        "b.dic",
        Format("Cannot open %s", 0, "b.dic"));
}

struct NavCase {
    int vk;
    int want;
};

const NavCase kNavCases[] = {
    {VK_PRIOR, 1}, {VK_HOME, 1},  {VK_LEFT, 1}, {VK_UP, 1},     {VK_NEXT, 2},
    {VK_END, 2},   {VK_RIGHT, 2}, {VK_DOWN, 2}, {VK_RETURN, 0}, {'A', 0},
};

TEST_F(ServerEngineHostTest, NavigationKeysMoveBackOrForward) {
    for (const NavCase& c : kNavCases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(c.want, m_host.ClassifyNavKey(c.vk));
    }
}

TEST_F(ServerEngineHostTest, AttributesAreClearedOnlyWhenAsked) {
    const std::string path = m_dir.Write("learned.dic", "data");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(1, m_host.ClearReadOnly(path.c_str(), 1, 0));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN),
              GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(0, m_host.ClearReadOnly(path.c_str(), 1, 0));  // nothing left to clear
    EXPECT_EQ(0, m_host.ClearReadOnly(m_dir.File("missing").c_str(), 1, 1));

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, m_host.ForceDeleteFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ServerEngineHostTest, DataFolderIsTheServerFolder) {
    EXPECT_STREQ(m_dir.Folder().c_str(), m_host.DataFolder());
}

// The boxes shown on this thread, each answered with OK once it shows.
int g_boxesShown = 0;

void CALLBACK CountAndAnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(L"#32770", L"Perwik");
    if (box == nullptr || !IsWindowVisible(box) ||
        GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId()) {
        return;
    }
    ++g_boxesShown;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A box the engine asks for on another thread (a save that fails while the dictionaries load)
// is held, like a notice: on that thread a modal box owned by the bar would wait for the
// bar's thread, which may be waiting for the load. The windows' thread shows what was held.
TEST_F(ServerEngineHostTest, BoxesAskedOnAnotherThreadWaitForTheWindowsThread) {
    g_uiSettings.language.effectiveLanguage = kUiEnglish;
    g_boxesShown = 0;
    std::future<int> asked = std::async(std::launch::async, [this] {
        const int plain = m_host.ChnMessageBox("first box", kMsgBoxOk);
        const int formatted = m_host.ChnMessageBoxFmt("box %d", kMsgBoxOk, 1, 2);
        m_host.TellUser("a notice");
        return plain == IDOK && formatted == IDOK ? IDOK : 0;
    });
    // A box shown on that thread would stand there unanswered: it is closed, and the test fails.
    if (asked.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        if (HWND box = FindWindowW(L"#32770", L"Perwik")) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        FAIL() << "a box was shown on the load's thread";
    }
    EXPECT_EQ(IDOK, asked.get());
    EXPECT_EQ(nullptr, FindWindowW(L"#32770", L"Perwik"));

    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CountAndAnswerBox);
    m_host.ShowHeldNotices();
    KillTimer(nullptr, timer);
    EXPECT_EQ(3, g_boxesShown);
}

}  // namespace

namespace {

struct KeySeen {
    WPARAM vk = 0;
    LPARAM data = 0;
    int count = 0;
};
KeySeen g_keySeen;

LRESULT CALLBACK KeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        g_keySeen.vk = wParam;
        g_keySeen.data = lParam;
        ++g_keySeen.count;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The focused application receives the marker as key 0x1E carrying the marker's scan code.
TEST(InjectedKeys, ReachTheFocusedWindowWithTheirScanCode) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = KeyWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZltKeyProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"ZltKeyProbe", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    SetForegroundWindow(window);
    SetFocus(window);
    g_keySeen = KeySeen{};

    // Only the low bytes of key and scan code count.
    SendKeyInput(0x100 | kMarkerVirtualKey, 0x100 | SCAN_FETCH_RESULT, KEYEVENTF_EXTENDEDKEY);
    const DWORD start = GetTickCount();
    while (g_keySeen.count == 0 && GetTickCount() - start < 3000) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    DestroyWindow(window);
    UnregisterClassW(L"ZltKeyProbe", windowClass.hInstance);

    ASSERT_EQ(1, g_keySeen.count);
    EXPECT_EQ(static_cast<WPARAM>(kMarkerVirtualKey), g_keySeen.vk);
    EXPECT_EQ(SCAN_FETCH_RESULT, (static_cast<uint32_t>(g_keySeen.data) >> 16) & 0xFF);
    EXPECT_NE(0u, static_cast<uint32_t>(g_keySeen.data) & (1u << 24));  // extended key
}

}  // namespace
