// ZLTd.exe itself under Wine: each test copies the program into a folder of its own (the
// shipped data folder is the program's folder), starts it and watches its windows and the
// files it writes into the user's folder (kept aside for the test and given back after it).
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../common/TempFolder.h"
#include "../engine/GeneratedDataFolder.h"
#include "BarMessages_win.h"
#include "CharOrderEditing.h"
#include "CharOrderList.h"
#include "CommandIds.h"
#include "DialogIds.h"
#include "DictSavePaths.h"
#include "ExchangeText.h"
#include "SaveLock.h"
#include "ServerProtocol.h"
#include "SettingsFile.h"
#include "TrayIcon_win.h"

namespace {

constexpr DWORD kStartWaitMs = 20000;
constexpr DWORD kExitWaitMs = 20000;
constexpr WPARAM kFirstTimerId = 1;
constexpr int kRaiseTries = 100;
constexpr DWORD kRaiseTryPauseMs = 50;
// Once a start's first note came, a further one follows at once or not at all.
constexpr DWORD kNextNoteWaitMs = 2000;
constexpr size_t kMaxNotes = 5;

std::string TestProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path().string();
}

// Waits for the process, answering messages sent to this thread's windows meanwhile.
bool WaitForExit(HANDLE process, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) {
            return false;
        }
        const DWORD result =
            MsgWaitForMultipleObjects(1, &process, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) {
            return true;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
}

constexpr const wchar_t* kServerBelowLocalData = L"Zelta\\ZeltaIME\\ZeltaIMEServer\\";

std::wstring LocalAppData() {
    wchar_t base[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
    return base;
}

// The user's folder as the text service finds the exchange file: the user's local
// application data + the vendor and server sub-folders. Computed here on its own, so that a
// server writing anywhere else fails the tests. A base named in letters other than ASCII is
// taken in its short form, which the narrow file functions of the tests read under every
// code page.
std::string UserServerFolder() {
    std::wstring base = LocalAppData();
    if (std::any_of(base.begin(), base.end(), [](wchar_t c) { return c > 0x7F; })) {
        wchar_t shortBase[MAX_PATH] = {};
        const DWORD length = GetShortPathNameW(base.c_str(), shortBase, MAX_PATH);
        base = length > 0 && length < MAX_PATH ? shortBase : L"<no short form>";
    }
    const std::wstring wide = base + L"\\" + kServerBelowLocalData;
    return std::string(wide.begin(), wide.end());  // plain ASCII by now
}

class ServerProgram : public testing::Test {
  protected:
    void SetUp() override {
        m_program = m_dir.File("ZLTd.exe");
        std::filesystem::copy_file(TestProgramFolder() + "\\ZLTd.exe", m_program);
        ASSERT_EQ(nullptr, FindWindowA(kServerWindowClass, nullptr)) << "a server already runs";
        m_user = UserServerFolder();
        m_userKept = m_user.substr(0, m_user.size() - 1) + ".kept-by-test";
        std::error_code ignored;
        std::filesystem::remove_all(m_userKept, ignored);
        std::filesystem::rename(m_user, m_userKept, ignored);
    }

    void TearDown() override {
        for (PROCESS_INFORMATION& process : m_processes) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, kExitWaitMs);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_user, ignored);
        std::filesystem::rename(m_userKept, m_user, ignored);
    }

    // The names of the files in the program's folder.
    std::vector<std::string> ProgramFolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Folder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    HANDLE Start() {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(m_program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                            m_dir.Folder().c_str(), &startup, &process)) {
            ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
            return nullptr;
        }
        m_processes.push_back(process);
        return process.hProcess;
    }

    // The bar window of the process, once it is shown; null when it never came.
    HWND WaitForBar(HANDLE process) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kStartWaitMs) {
            HWND bar = FindWindowA(kServerWindowClass, nullptr);
            if (bar != nullptr && IsWindowVisible(bar)) {
                return bar;
            }
            if (WaitForSingleObject(process, 20) != WAIT_TIMEOUT) {
                return nullptr;
            }
        }
        return nullptr;
    }

    std::string ReadValue(const char* file, const char* section, const char* key) const {
        char value[512] = {};
        GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value,
                                 (m_user + file).c_str());
        return value;
    }
    std::string Exchange(const char* key) const {
        return ReadValue(kExchangeFileName, kExchangeSection, key);
    }
    // Reads the exchange file until `key` holds `value` or the start wait is over, and gives
    // what was read last. For values the server writes after a command it posted to itself:
    // until then the file may be read while the server rewrites it, and so be empty.
    std::string ExchangeOnceItHolds(const char* key, const char* value) const {
        const DWORD start = GetTickCount();
        std::string read = Exchange(key);
        while (read != value && GetTickCount() - start < kStartWaitMs) {
            Sleep(20);
            read = Exchange(key);
        }
        return read;
    }

    // The system asks whether the logon may end, then tells whether it ends or was cancelled.
    static void Logoff(HWND bar, BOOL ending) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                            kExitWaitMs, &answer);
        SendMessageTimeoutW(bar, WM_ENDSESSION, ending, ENDSESSION_LOGOFF, SMTO_NORMAL,
                            kExitWaitMs, &answer);
    }

    // Asks the server to end as its bar's close does; false when it did not end in time.
    static bool Close(HANDLE server, HWND bar) {
        PostMessageW(bar, WM_CLOSE, 0, 0);
        return WaitForExit(server, kExitWaitMs);
    }

    static DWORD ExitCode(HANDLE process) {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process, &code);
        return code;
    }

    TempFolder m_dir;
    std::string m_program;
    std::string m_user;      // the user's folder, with its trailing backslash
    std::string m_userKept;  // where the user's folder waits during the test
    std::vector<PROCESS_INFORMATION> m_processes;
};

TEST_F(ServerProgram, RunsOnceWritesTheExchangeFileAndSavesOnClose) {
    HANDLE first = Start();
    HWND bar = WaitForBar(first);
    ASSERT_NE(nullptr, bar);

    // The splash goes once the dictionaries are loaded (allow a moment): the text service
    // takes it for a server starting.
    const DWORD shown = GetTickCount();
    while (FindWindowA(nullptr, kServerSplashTitle) != nullptr &&
           GetTickCount() - shown < kStartWaitMs) {
        Sleep(20);
    }
    EXPECT_EQ(nullptr, FindWindowA(nullptr, kServerSplashTitle));

    // What the text service reads: the window to talk to, Chinese mode, nothing pending.
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(bar)), Exchange(kImeKeyHwndMain));
    EXPECT_EQ("1", Exchange(kImeKeyInputMode));
    EXPECT_EQ("0", Exchange(kImeKeyEnlen));
    EXPECT_EQ("0", Exchange(kImeKeyMenuUp));
    EXPECT_EQ("1", Exchange(kImeKeyCtrlBarUp));

    // A second server ends on its own and leaves the first one running, with its bar shown
    // again when it was hidden.
    SendMessageW(bar, WM_COMMAND, ID_HIDE_TOOLBAR, 0);
    ASSERT_FALSE(IsWindowVisible(bar));
    HANDLE second = Start();
    ASSERT_TRUE(WaitForExit(second, kExitWaitMs));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0));
    EXPECT_TRUE(IsWindow(bar));
    EXPECT_TRUE(IsWindowVisible(bar));
    // Hidden, the bar switched to English; shown, it posts itself the switch back to Chinese.
    EXPECT_EQ("1", ExchangeOnceItHolds(kImeKeyInputMode, "1"));
    EXPECT_EQ("1", Exchange(kImeKeyCtrlBarUp));

    ASSERT_TRUE(Close(first, bar));
    EXPECT_EQ(0u, ExitCode(first));
    EXPECT_EQ(nullptr, FindWindowA(kServerWindowClass, nullptr));

    // The exit saved the settings, Chinese mode first of all, and the bar's place.
    EXPECT_EQ("0", ReadValue(kSettingsFileName, "Config", "InputMode"));
    EXPECT_NE("<missing>", ReadValue(kSettingsFileName, "Config", "NumberOfCandidatesShown"));
    EXPECT_NE("<missing>", ReadValue(kSettingsFileName, "TOPFRAME", "Left"));
    EXPECT_NE("<missing>", ReadValue(kSettingsFileName, "TOPFRAME", "Top"));
    // Nothing the server wrote lies beside the program.
    EXPECT_EQ(std::vector<std::string>{"ZLTd.exe"}, ProgramFolderFiles());
}

// At logoff the system asks, then announces the end with a sent message that the message
// loop never sees, and may end the process right after it: the settings and the bar's place
// must be on disk by then.
TEST_F(ServerProgram, LogoffSavesTheSettingsAndTheBarsPlaceBeforeTheProcessIsEnded) {
    HANDLE server = Start();
    HWND bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(SetWindowPos(bar, nullptr, 123, 45, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT place = {};
    ASSERT_TRUE(GetWindowRect(bar, &place));
    DWORD_PTR answer = 0;
    ASSERT_NE(0, SendMessageTimeoutW(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                     kExitWaitMs, &answer));
    EXPECT_EQ(1u, answer);
    ASSERT_NE(0, SendMessageTimeoutW(bar, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                     kExitWaitMs, &answer));
    TerminateProcess(server, 1);
    WaitForSingleObject(server, kExitWaitMs);

    EXPECT_EQ(std::to_string(place.left), ReadValue(kSettingsFileName, "TOPFRAME", "Left"));
    EXPECT_EQ(std::to_string(place.top), ReadValue(kSettingsFileName, "TOPFRAME", "Top"));
    EXPECT_EQ("0", ReadValue(kSettingsFileName, "Config", "InputMode"));
}

// The server ends by itself after the logon's end was announced, should the system not end
// it first.
TEST_F(ServerProgram, AnAnnouncedLogoffEndsTheServer) {
    HANDLE server = Start();
    HWND bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    Logoff(bar, TRUE);
    ASSERT_TRUE(WaitForExit(server, kExitWaitMs));
    EXPECT_EQ(0u, ExitCode(server));
}

struct DialogSearch {
    DWORD processId;
    const std::string* caption;
    HWND found;
};

BOOL CALLBACK NoteDialogOfProcess(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    char title[128] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (owner == search->processId && IsWindowVisible(window) &&
        std::string(className) == "#32770" && std::string(title).rfind(*search->caption, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog window of the process whose caption starts with `caption` (any dialog when
// empty), once it is there; null when none came.
HWND WaitForDialog(HANDLE process, const std::string& caption, DWORD timeoutMs = kStartWaitMs) {
    DialogSearch search{GetProcessId(process), &caption, nullptr};
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        EnumWindows(NoteDialogOfProcess, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || WaitForSingleObject(process, 20) != WAIT_TIMEOUT) {
            return search.found;
        }
    }
    return nullptr;
}

void SendCommand(HWND window, int id) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, kExitWaitMs,
                        &answer);
}

void ClickButton(HWND dialog, int id) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL, kExitWaitMs,
                        &answer);
}

// Phrases of two syllables that the generated dictionary leaves out: typed and committed a
// character at a time, each is learned as a new phrase whichever characters come first.
struct TypedPhrase {
    const char* keys;
    std::vector<const char*> leftOut;  // UTF-8 phrases of those syllables
};
const TypedPhrase kTypedBeforeBackup{"xinxing", {"新行", "新星", "新性", "心行", "心星", "心性"}};
const TypedPhrase kTypedAfterBackup{"lanqiao", {"蓝桥", "兰桥"}};
const TypedPhrase kTypedAfterLogoff{"nanqiao", {"南桥", "难桥"}};

class ServerWordBase : public ServerProgram {
  protected:
    void SetUp() override {
        ServerProgram::SetUp();
        std::set<std::string> leftOut;
        for (const TypedPhrase* phrase :
             {&kTypedBeforeBackup, &kTypedAfterBackup, &kTypedAfterLogoff}) {
            for (const char* utf8 : phrase->leftOut) {
                leftOut.insert(Gbk(utf8));
            }
        }
        std::string error;
        ASSERT_TRUE(WriteGeneratedDataFolder(m_dir.Folder(), leftOut, error)) << error;
    }

    // Starts the server and closes the note on the data files its folder lacks.
    HWND StartWithBar(HANDLE& process) {
        process = Start();
        HWND bar = WaitForBar(process);
        if (HWND note = WaitForDialog(process, "")) {
            ClickButton(note, IDOK);
        }
        return bar;
    }

    // A key as the text service forwards it; the text it is given to insert is collected.
    void Key(HWND bar, UINT vk) {
        const LPARAM keyData = 1 | (static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(bar, WM_SRV_KEYDOWN, vk, keyData, SMTO_NORMAL, kExitWaitMs, &answer);
        TakeEmitted();
    }

    // The text the server gave to insert, fetched as the text service fetches it.
    void TakeEmitted() {
        if (Exchange(kImeKeyEmit) == "1") {
            m_inserted += UnmarkServerText(Exchange(kImeKeyStr), false);
            WritePrivateProfileStringA(kExchangeSection, kImeKeyEmit, "0",
                                       (m_user + kExchangeFileName).c_str());
        }
    }

    // Types the syllables, takes the first character of each, and begins the next input (the
    // phrase is learned then); returns the GBK phrase inserted.
    std::string Teach(HWND bar, const TypedPhrase& phrase) {
        m_inserted.clear();
        for (const char* c = phrase.keys; *c != '\0'; ++c) {
            Key(bar, static_cast<UINT>(*c - 'a' + 'A'));
        }
        Key(bar, '1');
        Key(bar, '1');
        const std::string taught = m_inserted;
        Key(bar, 'A');
        Key(bar, VK_ESCAPE);
        return taught;
    }

    std::string UserPhrases() const { return TempFolder::Read(m_user + "CiZuFlat.igb"); }
    static bool Holds(const std::string& phrases, const std::string& phrase) {
        return phrases.find(std::string(1, '\0') + phrase + '\0') != std::string::npos;
    }
    std::vector<std::string> UserFilesEndingIn(const std::string& suffix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_user)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    // The character committed for "xin" and a digit, given back as the GBK text inserted.
    // Each key goes as the text service sends a key the server takes: asked in the test
    // phase, handled, then released.
    std::string CommitXin(HWND bar, char digit) {
        m_inserted.clear();
        for (UINT vk : {UINT('X'), UINT('I'), UINT('N'), UINT(digit)}) {
            DWORD_PTR answer = 0;
            const LPARAM keyData =
                1 | (static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16);
            SendMessageTimeoutW(bar, WM_SRV_TESTKEY, vk, keyData, SMTO_NORMAL, kExitWaitMs,
                                &answer);
            SendMessageTimeoutW(bar, WM_SRV_SINKKEY, vk, keyData, SMTO_NORMAL, kExitWaitMs,
                                &answer);
            TakeEmitted();
            SendMessageTimeoutW(bar, WM_SRV_KEYUP, vk, keyData | (3u << 30), SMTO_NORMAL,
                                kExitWaitMs, &answer);
        }
        return m_inserted;
    }

    // Commits the first character of "xin", then the second, which the automatic order raises
    // to the front; gives the second, or nothing when it was not raised.
    std::string RaiseSecondXin(HWND bar) {
        CommitXin(bar, '1');
        const std::string chosen = CommitXin(bar, '2');
        return CommitXin(bar, '1') == chosen ? chosen : std::string();
    }

    // Opens the input options by the bar's command, picks the order choice and takes it with OK.
    static void ChooseCharOrder(HANDLE server, HWND bar, int choice) {
        PostMessageW(bar, WM_COMMAND, ID_INPUT_OPTIONS, 0);
        HWND options = WaitForDialog(server, "Input Options");
        ASSERT_NE(nullptr, options);
        HWND list = GetDlgItem(options, IDC_ORDER_CHOICE);
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
        SendMessageW(options, WM_COMMAND, MAKEWPARAM(IDC_ORDER_CHOICE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        ClickButton(options, IDOK);
        const DWORD start = GetTickCount();
        while (IsWindow(options) && GetTickCount() - start < kStartWaitMs) {
            Sleep(20);
        }
        ASSERT_FALSE(IsWindow(options));
    }

    std::string m_inserted;
};

// The real server with its shipped word base: the first start makes the factory backup, a
// phrase is taught and the word base backed up through the manager (opened by its bar
// command), another phrase is taught and the backup set as current; a logoff is cancelled,
// a third phrase is taught and the server ends at once. What the restored base holds and what
// came after is on disk, and the next start takes the files as they are.
TEST_F(ServerWordBase, BackupRestoreAndACancelledLogoffKeepWhatWasTaught) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(std::filesystem::exists(m_user + "DicBk0000\\CiZuFlat.igb"));
    const std::string beforeBackup = Teach(bar, kTypedBeforeBackup);
    ASSERT_EQ(4u, beforeBackup.size());

    PostMessageW(bar, WM_COMMAND, ID_MANAGE_WORDBASE, 0);
    HWND manager = WaitForDialog(server, "Word-Base Backup Manager");
    ASSERT_NE(nullptr, manager);
    HWND list = GetDlgItem(manager, IDC_BACKUP_LIST);
    ASSERT_EQ(1, SendMessageW(list, LB_GETCOUNT, 0, 0));
    ClickButton(manager, IDC_SAVE_WORDBASE);
    ASSERT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0));
    const LRESULT backup = SendMessageW(list, LB_GETCURSEL, 0, 0);
    ASSERT_EQ(1, backup);
    ClickButton(manager, IDOK);

    const std::string afterBackup = Teach(bar, kTypedAfterBackup);
    ASSERT_EQ(4u, afterBackup.size());
    PostMessageW(bar, WM_COMMAND, ID_MANAGE_WORDBASE, 0);
    manager = WaitForDialog(server, "Word-Base Backup Manager");
    ASSERT_NE(nullptr, manager);
    list = GetDlgItem(manager, IDC_BACKUP_LIST);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(backup), 0);
    ClickButton(manager, IDC_SET_WORDBASE);
    EXPECT_EQ(3, SendMessageW(list, LB_GETCOUNT, 0, 0));  // the replaced base is kept
    ClickButton(manager, IDOK);

    Logoff(bar, FALSE);
    const std::string afterLogoff = Teach(bar, kTypedAfterLogoff);
    ASSERT_EQ(4u, afterLogoff.size());
    ASSERT_TRUE(Close(server, bar));

    std::string phrases = UserPhrases();
    EXPECT_TRUE(Holds(phrases, beforeBackup));
    EXPECT_FALSE(Holds(phrases, afterBackup));
    EXPECT_TRUE(Holds(phrases, afterLogoff));

    bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(Close(server, bar));
    EXPECT_TRUE(UserFilesEndingIn(".damaged").empty());
    phrases = UserPhrases();
    EXPECT_TRUE(Holds(phrases, beforeBackup));
    EXPECT_TRUE(Holds(phrases, afterLogoff));
}

// The order of the characters changed in the real options dialog reaches typing at once and
// after a restart; the order learned before the change (a choice of the second character
// raises it to the front) is still there when it comes back.
TEST_F(ServerWordBase, TheCharacterOrderChosenInTheOptionsIsTypedAndKept) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    const std::string fixedFirst = CommitXin(bar, '1');
    const std::string chosen = CommitXin(bar, '2');
    ASSERT_EQ(2u, fixedFirst.size());
    ASSERT_EQ(2u, chosen.size());
    ASSERT_NE(fixedFirst, chosen);
    EXPECT_EQ(chosen, CommitXin(bar, '1'));  // the choice raised it to the front

    ChooseCharOrder(server, bar, kFixedOrder);
    EXPECT_EQ(fixedFirst, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(std::to_string(kFixedOrder),
              ReadValue(kSettingsFileName, "Config", "candidateOrderChoice"));

    bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(fixedFirst, CommitXin(bar, '1'));
    ChooseCharOrder(server, bar, kAutoOrder);
    EXPECT_EQ(chosen, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
}

// Drags character `from` of the real order dialog's grid onto the gap before character `to`
// (both in the first row), as the mouse would.
void DragInOrderGrid(HWND dialog, int from, int to) {
    HWND grid = GetDlgItem(dialog, IDC_ORDER_GRID);
    RECT client = {};
    GetClientRect(grid, &client);
    const int left = client.right / kGridInsetDivisor;
    const int cellWidth = (client.right - 2 * left) / kGridColumns;
    const int y = client.bottom / kGridInsetDivisor + kGridRowHeight / 2;
    const auto send = [grid](UINT message, WPARAM keys, int x, int atY) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(grid, message, keys, MAKELPARAM(x, atY), SMTO_NORMAL, kExitWaitMs,
                            &answer);
    };
    send(WM_LBUTTONDOWN, MK_LBUTTON, left + from * cellWidth + cellWidth / 2, y);
    send(WM_MOUSEMOVE, MK_LBUTTON, left + to * cellWidth + 1, y);
    send(WM_LBUTTONUP, 0, left + to * cellWidth + 1, y);
}

void WaitUntilClosed(HWND window) {
    const DWORD start = GetTickCount();
    while (IsWindow(window) && GetTickCount() - start < kStartWaitMs) {
        Sleep(20);
    }
}

// Two characters of "xin" swapped in the real order dialog, opened by the options' reorder
// button while the adjusted order is in use: typed at once, though the options are then
// cancelled, and again after a restart.
TEST_F(ServerWordBase, CharactersReorderedInTheOrderDialogAreTypedAndKept) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    ChooseCharOrder(server, bar, kAdjustedOrder);
    const std::string first = CommitXin(bar, '1');
    const std::string second = CommitXin(bar, '2');
    ASSERT_EQ(2u, first.size());
    ASSERT_EQ(2u, second.size());
    ASSERT_NE(first, second);
    ASSERT_EQ(first, CommitXin(bar, '1'));  // nothing learned in the adjusted order

    PostMessageW(bar, WM_COMMAND, ID_INPUT_OPTIONS, 0);
    HWND options = WaitForDialog(server, "Input Options");
    ASSERT_NE(nullptr, options);
    // Posted: the order dialog runs modal inside the click.
    PostMessageW(options, WM_COMMAND, MAKEWPARAM(IDC_REORDER, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(options, IDC_REORDER)));
    HWND order = WaitForDialog(server, "Adjust Character Candidate Order");
    ASSERT_NE(nullptr, order);
    SetDlgItemTextW(order, IDC_ORDER_PINYIN, L"xin");
    DragInOrderGrid(order, 1, 0);
    ClickButton(order, IDC_ORDER_DONE);
    ClickButton(order, IDOK);
    WaitUntilClosed(order);
    ASSERT_FALSE(IsWindow(order));
    ClickButton(options, IDCANCEL);
    WaitUntilClosed(options);
    ASSERT_FALSE(IsWindow(options));

    EXPECT_EQ(second, CommitXin(bar, '1'));
    EXPECT_EQ(first, CommitXin(bar, '2'));
    ASSERT_TRUE(Close(server, bar));

    bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(second, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
}

// A pinyin index damaged between two runs: the next start refuses it, and the phrase taught,
// the character choice learned and the setting chosen before are all still there.
TEST_F(ServerWordBase, ADamagedPhraseIndexLosesNothingElseThatWasLearned) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    const std::string taught = Teach(bar, kTypedBeforeBackup);
    ASSERT_EQ(4u, taught.size());
    const std::string chosen = RaiseSecondXin(bar);
    ASSERT_EQ(2u, chosen.size());
    SendCommand(bar, ID_TOGGLE_TRADITIONAL);
    ASSERT_TRUE(Close(server, bar));
    ASSERT_EQ("1", ReadValue(kSettingsFileName, "Config", "FanTi"));
    const std::string index = m_user + "pycizudic.idx";
    std::string bytes = TempFolder::Read(index);
    ASSERT_GT(bytes.size(), 64u);
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), '\xFF');
    std::ofstream(index, std::ios::binary) << bytes;

    server = Start();
    bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    size_t notes = 0;  // what the start has to tell: the set-aside files among it
    for (HWND note = WaitForDialog(server, ""); note != nullptr && notes < kMaxNotes;
         note = WaitForDialog(server, "", kNextNoteWaitMs)) {
        ++notes;
        ClickButton(note, IDOK);
        WaitUntilClosed(note);
    }
    ASSERT_GT(notes, 0u);
    SendCommand(bar, ID_TOGGLE_TRADITIONAL);  // back to simplified
    EXPECT_EQ(chosen, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
    EXPECT_TRUE(Holds(UserPhrases(), taught));
    EXPECT_EQ("0", ReadValue(kSettingsFileName, "Config", "FanTi"));
    EXPECT_FALSE(UserFilesEndingIn(".damaged").empty()) << "the damaged set is kept aside";
}

// Each window the bar's menus open, opened on the real engine and its generated word base and
// closed as the user closes it; typing goes on as before after each, and the menu's shutdown,
// answered yes, ends the server with its settings saved.
TEST_F(ServerWordBase, EveryWindowTheMenusOpenClosesAndTypingGoesOn) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    const std::string first = CommitXin(bar, '1');
    ASSERT_EQ(2u, first.size());
    struct Opened {
        int command;
        int closeWith;
    };
    const Opened kOpened[] = {
        {ID_FIND_SAYING, IDCANCEL},   {ID_FIND_BY_PARTS, IDCANCEL}, {ID_INTERFACE_PREFS, IDCANCEL},
        {ID_APP_ABOUT, IDOK},         {ID_QUICK_SYMBOL_HINT, IDOK}, {ID_WORDBASE_KEY, IDOK},
    };
    for (const Opened& opened : kOpened) {
        SCOPED_TRACE(opened.command);
        PostMessageW(bar, WM_COMMAND, static_cast<WPARAM>(opened.command), 0);
        HWND window = WaitForDialog(server, "");
        ASSERT_NE(nullptr, window);
        ClickButton(window, opened.closeWith);
        WaitUntilClosed(window);
        ASSERT_FALSE(IsWindow(window));
        EXPECT_EQ(first, CommitXin(bar, '1'));
    }
    PostMessageW(bar, WM_COMMAND, ID_SHUTDOWN, 0);
    HWND question = WaitForDialog(server, "");
    ASSERT_NE(nullptr, question);
    ClickButton(question, IDYES);
    ASSERT_TRUE(WaitForExit(server, kExitWaitMs));
    EXPECT_EQ(0u, ExitCode(server));
    EXPECT_NE("<missing>", ReadValue(kSettingsFileName, "Config", "InputMode"));
}

// Another program holds the user's phrase texts open through the server's end, so that the
// exit's save cannot replace them: the user is told, and once the program let go the next
// start has the taught phrase.
TEST_F(ServerWordBase, APhraseFileHeldThroughTheExitLosesNothing) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    const std::string taught = Teach(bar, kTypedBeforeBackup);
    ASSERT_EQ(4u, taught.size());
    HANDLE held = CreateFileA((m_user + "CiZuFlat.igb").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    PostMessageW(bar, WM_CLOSE, 0, 0);
    size_t notes = 0;
    for (HWND note = WaitForDialog(server, ""); note != nullptr && notes < kMaxNotes;
         note = WaitForDialog(server, "", kNextNoteWaitMs)) {
        ++notes;
        ClickButton(note, IDOK);
        WaitUntilClosed(note);
    }
    const bool ended = WaitForExit(server, kExitWaitMs);
    CloseHandle(held);
    ASSERT_TRUE(ended);
    EXPECT_EQ(1u, notes);  // told once
    EXPECT_FALSE(Holds(UserPhrases(), taught));

    bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
    EXPECT_TRUE(Holds(UserPhrases(), taught));
}

// Another program sends the bar its private messages with values the text service never
// sends: keys out of the virtual-key range, key data with every bit set, caret points at the
// ends of the coordinate range, unknown requests. The server answers each and lives on, and a
// key sent after them types as before.
TEST_F(ServerWordBase, MessagesWithValuesOutOfRangeFromAnotherProgramAreAnswered) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    const std::string first = CommitXin(bar, '1');
    ASSERT_EQ(2u, first.size());
    constexpr WPARAM kAllBits = ~WPARAM{0};
    const WPARAM keys[] = {0, 0xFF, 0x100, 0xFFFF, 0x7FFFFFFF, kAllBits};
    const LPARAM keyData[] = {0, -1, LPARAM{0x7FFFFFFF}, LPARAM{1} << 31};
    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Sent> sent;
    for (UINT message :
         {WM_SRV_TESTKEY, WM_SRV_SINKKEY, WM_SRV_KEYDOWN, WM_SRV_KEYUP, WM_SRV_WESTKEYUP}) {
        for (WPARAM key : keys) {
            for (LPARAM data : keyData) {
                sent.push_back({message, key, data});
            }
        }
    }
    for (const WPARAM point : {WPARAM{0}, WPARAM{0x7FFF7FFF}, WPARAM{0x80008000}, kAllBits}) {
        sent.push_back({WM_SRV_CARETPOS, point, static_cast<LPARAM>(point)});
    }
    for (const WPARAM value : {WPARAM{2}, kAllBits, WPARAM{0x80000000}}) {
        sent.push_back({WM_SRV_SHOWBAR, value, -1});
        sent.push_back({WM_SRV_SYMBOLINPUT, value, -1});
        sent.push_back({WM_SRV_REPEATINPUT, value, -1});
        sent.push_back({WM_SRV_TRAYNOTIFY, value, static_cast<LPARAM>(value)});
        sent.push_back({WM_COMMAND, value, -1});
        sent.push_back({WM_TIMER, value, 0});
    }
    for (const Sent& message : sent) {
        DWORD_PTR answer = 0;
        const bool answered =
            SendMessageTimeoutW(bar, message.message, message.wParam, message.lParam, SMTO_NORMAL,
                                kExitWaitMs, &answer) != 0;
        ASSERT_TRUE(answered) << std::hex << "message " << message.message << " wParam "
                              << message.wParam << " lParam " << message.lParam;
    }
    ASSERT_EQ(WAIT_TIMEOUT, WaitForSingleObject(server, 0));
    Key(bar, VK_ESCAPE);
    EXPECT_EQ(first, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
}

// Another program (a cleaner of the local application data) deletes the user's word base and
// learned order, or the user's whole folder, while the server runs: keys typed after it still
// reach the application, the exit saves what was learned and set, unasked, and the next start
// has it all.
TEST_F(ServerWordBase, LearningIsSavedAfterAnotherProgramDeletedTheUsersFiles) {
    enum class Deleted { Files, FolderThenTyped, FolderThenEnded };
    for (const Deleted deleted : {Deleted::Files, Deleted::FolderThenTyped,
                                  Deleted::FolderThenEnded}) {
        SCOPED_TRACE(static_cast<int>(deleted));
        std::error_code error;
        std::filesystem::remove_all(m_user, error);  // each case from a first start
        HANDLE server = nullptr;
        HWND bar = StartWithBar(server);
        ASSERT_NE(nullptr, bar);
        const std::string chosen = RaiseSecondXin(bar);
        ASSERT_EQ(2u, chosen.size());
        const std::string taught = Teach(bar, kTypedBeforeBackup);
        ASSERT_EQ(4u, taught.size());
        if (deleted == Deleted::Files) {
            for (const char* name :
                 {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx", "flatAuto.dic"}) {
                ASSERT_TRUE(std::filesystem::remove(m_user + name, error)) << name;
            }
        } else {
            std::filesystem::remove_all(m_user, error);
            ASSERT_FALSE(std::filesystem::exists(m_user));
        }
        if (deleted != Deleted::FolderThenEnded) {
            EXPECT_EQ(chosen, CommitXin(bar, '1'));
        }
        SendCommand(bar, ID_TOGGLE_TRADITIONAL);  // a setting to save
        PostMessageW(bar, WM_CLOSE, 0, 0);
        if (HWND note = WaitForDialog(server, "", kNextNoteWaitMs)) {
            ADD_FAILURE() << "a note at the exit";
            ClickButton(note, IDYES);
            ClickButton(note, IDOK);
        }
        ASSERT_TRUE(WaitForExit(server, kExitWaitMs));
        EXPECT_EQ(0u, ExitCode(server));
        EXPECT_TRUE(Holds(UserPhrases(), taught));
        EXPECT_EQ("1", ReadValue(kSettingsFileName, "Config", "FanTi"));

        bar = StartWithBar(server);
        ASSERT_NE(nullptr, bar);
        SendCommand(bar, ID_TOGGLE_TRADITIONAL);
        EXPECT_EQ(chosen, CommitXin(bar, '1'));
        ASSERT_TRUE(Close(server, bar));
        EXPECT_TRUE(Holds(UserPhrases(), taught));
    }
}

// The user's local application data redirected, for the life of the object, to a folder named
// in Chinese (as below a user profile named in Chinese), and given back as it was after.
class ChineseLocalAppData {
  public:
    ChineseLocalAppData() {
        m_original = LocalAppData();
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                          &m_key) != ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        m_had = ReadValue(m_kept, m_keptType);
        m_top = m_original + L"\\\u7528\u6237\u8D44\u6599";  // "user data"
        m_folder = m_top + L"\\\u672C\u5730";                // "local"
        std::error_code ignored;
        std::filesystem::remove_all(m_top, ignored);
        std::filesystem::create_directories(m_folder, ignored);
        RegSetValueExW(m_key, kLocalAppData, 0, REG_SZ, Bytes(m_folder.c_str()),
                       ByteCount(m_folder));
    }
    ~ChineseLocalAppData() {
        if (m_key == nullptr) {
            return;
        }
        if (m_had) {
            RegSetValueExW(m_key, kLocalAppData, 0, m_keptType, Bytes(m_kept.c_str()),
                           ByteCount(m_kept));
        } else {
            RegDeleteValueW(m_key, kLocalAppData);
        }
        RegCloseKey(m_key);
        std::error_code ignored;
        std::filesystem::remove_all(m_top, ignored);
    }
    ChineseLocalAppData(const ChineseLocalAppData&) = delete;
    ChineseLocalAppData& operator=(const ChineseLocalAppData&) = delete;

    // The redirected folder and the one it stood for.
    const std::wstring& Folder() const { return m_folder; }
    const std::wstring& Original() const { return m_original; }

  private:
    static constexpr const wchar_t* kUserShellFolders =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr const wchar_t* kLocalAppData = L"Local AppData";

    bool ReadValue(std::wstring& value, DWORD& type) const {
        wchar_t data[MAX_PATH] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        if (RegQueryValueExW(m_key, kLocalAppData, nullptr, &type, reinterpret_cast<BYTE*>(data),
                             &size) != ERROR_SUCCESS) {
            return false;
        }
        value = data;
        return true;
    }
    static const BYTE* Bytes(const wchar_t* text) { return reinterpret_cast<const BYTE*>(text); }
    static DWORD ByteCount(const std::wstring& text) {
        return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    }

    HKEY m_key = nullptr;
    std::wstring m_original;
    std::wstring m_top;
    std::wstring m_folder;
    std::wstring m_kept;
    DWORD m_keptType = REG_EXPAND_SZ;
    bool m_had = false;
};

// The names and sizes of the files below a folder, for a check that nothing was written there.
std::set<std::pair<std::wstring, uintmax_t>> FilesBelow(const std::wstring& folder) {
    std::set<std::pair<std::wstring, uintmax_t>> files;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_regular_file(ignored)) {
            files.emplace(it->path().wstring(), it->file_size(ignored));
        }
    }
    return files;
}

class ServerInChineseUserFolder : public ServerWordBase {
  protected:
    void SetUp() override {
        m_redirect = std::make_unique<ChineseLocalAppData>();
        ASSERT_EQ(m_redirect->Folder(), LocalAppData()) << "the redirect is not taken";
        m_originalFiles = FilesBelow(m_redirect->Original() + L"\\Zelta");
        ServerWordBase::SetUp();
    }
    void TearDown() override {
        ServerWordBase::TearDown();
        m_redirect.reset();
    }
    // True when the server folder below the Chinese-named folder holds the file.
    bool InChineseFolder(const wchar_t* name) const {
        return std::filesystem::is_regular_file(m_redirect->Folder() + L"\\" +
                                                kServerBelowLocalData + name);
    }

    std::unique_ptr<ChineseLocalAppData> m_redirect;
    std::set<std::pair<std::wstring, uintmax_t>> m_originalFiles;
};

// Below a folder named in Chinese: a setting changed in the real options dialog, a taught
// phrase and a learned character choice reach the user's folder there and nowhere else, and
// the next start types with all of them.
TEST_F(ServerInChineseUserFolder, SettingsAndLearningAreKeptThereAcrossARestart) {
    const std::string narrowData = m_dir.Folder();  // plain ASCII
    const std::wstring dataFolder(narrowData.begin(), narrowData.end());
    const auto dataFiles = FilesBelow(dataFolder);
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(bar)), Exchange(kImeKeyHwndMain));
    const std::string taught = Teach(bar, kTypedBeforeBackup);
    ASSERT_EQ(4u, taught.size());
    const std::string fixedFirst = CommitXin(bar, '1');
    const std::string chosen = CommitXin(bar, '2');
    ASSERT_EQ(2u, chosen.size());
    ASSERT_NE(fixedFirst, chosen);
    ChooseCharOrder(server, bar, kFixedOrder);
    EXPECT_EQ(fixedFirst, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));

    EXPECT_EQ(std::to_string(kFixedOrder),
              ReadValue(kSettingsFileName, "Config", "candidateOrderChoice"));
    EXPECT_TRUE(Holds(UserPhrases(), taught));
    for (const wchar_t* name : {L"ZeltaIME.ini", L"ZltIme.dat", L"CiZuFlat.igb", L"flatAuto.dic"}) {
        EXPECT_TRUE(InChineseFolder(name)) << std::string(name, name + wcslen(name));
    }
    EXPECT_EQ(m_originalFiles, FilesBelow(m_redirect->Original() + L"\\Zelta"));
    EXPECT_EQ(dataFiles, FilesBelow(dataFolder)) << "written beside the data";

    bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(fixedFirst, CommitXin(bar, '1'));
    ChooseCharOrder(server, bar, kAutoOrder);
    EXPECT_EQ(chosen, CommitXin(bar, '1'));
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
    EXPECT_TRUE(UserFilesEndingIn(".damaged").empty());
    EXPECT_TRUE(Holds(UserPhrases(), taught));
}

// The bar shows and answers while the dictionaries still load; a letter sent the moment it
// shows waits for them and is taken by the engine, and the start's note follows it.
TEST_F(ServerWordBase, ALetterSentAsTheBarShowsWaitsForTheDictionaries) {
    HANDLE server = Start();
    HWND bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    Key(bar, 'N');
    EXPECT_EQ("1", Exchange(kImeKeyEnlen));
    EXPECT_EQ("1", Exchange(kImeKeyRetVal));
    HWND note = WaitForDialog(server, "");
    ASSERT_NE(nullptr, note);
    ClickButton(note, IDOK);
    ASSERT_TRUE(Close(server, bar));
    EXPECT_TRUE(std::filesystem::exists(m_user + "DicBk0000\\CiZuFlat.igb"));
}

struct ProcessWindows {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindowOfProcess(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ProcessWindows*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> TopWindowsOf(HANDLE process) {
    ProcessWindows search{GetProcessId(process), {}};
    EnumWindows(NoteWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// While the load waits for the save lock (held here, as another server's save would), the
// server's windows besides the bar get what the system, the mouse and the timers send them
// and answer without reaching the engine; then the load finishes, a letter reaches the
// engine, and the server ends cleanly.
TEST_F(ServerWordBase, TheServersOtherWindowsAnswerWhileTheLoadWaits) {
    std::string lockName;
    ASSERT_TRUE(MakeSaveLockName(m_user, lockName));
    std::unique_ptr<SaveLock> lock = SaveLock::Open(lockName, m_user);
    ASSERT_NE(nullptr, lock);
    ASSERT_EQ(SaveLockWait::Acquired, lock->Wait(0));
    HANDLE server = Start();
    HWND bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    const std::vector<HWND> windows = TopWindowsOf(server);
    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } const sent[] = {
        {WM_TIMER, kFirstTimerId, 0},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
        {WM_MOUSEMOVE, 0, 0},
        {WM_LBUTTONUP, 0, 0},
        {WM_SETTINGCHANGE, 0, 0},
        {WM_QUERYENDSESSION, 0, static_cast<LPARAM>(ENDSESSION_LOGOFF)},
        {WM_ENDSESSION, FALSE, static_cast<LPARAM>(ENDSESSION_LOGOFF)},
    };
    for (HWND window : windows) {
        if (window == bar) {
            continue;  // the bar's own messages wait for the load
        }
        for (const Sent& message : sent) {
            DWORD_PTR answer = 0;
            const bool answered =
                SendMessageTimeoutW(window, message.message, message.wParam, message.lParam,
                                    SMTO_NORMAL, kExitWaitMs, &answer) != 0;
            EXPECT_TRUE(answered || !IsWindow(window)) << "message " << message.message;
        }
    }
    // The load still waits: the input panes are made only when it is done, and the start-up
    // window stays, so that the text service sends no key that would wait for the load.
    EXPECT_EQ(nullptr, FindWindowExW(nullptr, nullptr, L"InputPane", nullptr));
    EXPECT_NE(nullptr, FindWindowA(nullptr, kServerSplashTitle));
    lock->Release();
    // Once loaded, the start-up window goes without a message from outside.
    const DWORD released = GetTickCount();
    while (FindWindowA(nullptr, kServerSplashTitle) != nullptr &&
           GetTickCount() - released < kStartWaitMs) {
        Sleep(20);
    }
    EXPECT_EQ(nullptr, FindWindowA(nullptr, kServerSplashTitle));

    Key(bar, 'N');
    EXPECT_EQ("1", Exchange(kImeKeyEnlen));
    if (HWND note = WaitForDialog(server, "")) {
        ClickButton(note, IDOK);
    }
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ(0u, ExitCode(server));
}

bool IsAbove(HWND window, HWND other) {
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        if (above == other) {
            return true;
        }
    }
    return false;
}

// The bar's timer raises it over another program's topmost window that lies over it, and
// leaves it under one that covers none of it (the picture is the same either way).
TEST_F(ServerWordBase, TheBarIsRaisedOverAnotherProgramsWindowOnlyWhereItCoversTheBar) {
    HANDLE server = nullptr;
    HWND bar = StartWithBar(server);
    ASSERT_NE(nullptr, bar);
    RECT place = {};
    ASSERT_TRUE(GetWindowRect(bar, &place));
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC",
                                 L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, cover);
    const auto tick = [bar] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(bar, WM_TIMER, kMainTimerId, 0, SMTO_NORMAL, kExitWaitMs, &answer);
    };
    // Over the bar: raised at a tick once the start's note has closed (no raise while a box
    // of the server is open).
    SetWindowPos(cover, HWND_TOPMOST, place.left, place.top, 20, 20,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    for (int tries = 0; tries < kRaiseTries && IsAbove(bar, cover); ++tries) {
        tick();
        Sleep(kRaiseTryPauseMs);
    }
    EXPECT_FALSE(IsAbove(bar, cover));
    // Beside it: left above.
    SetWindowPos(cover, HWND_TOPMOST, place.right + 1, place.top, 20, 20,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(IsAbove(bar, cover));
    tick();
    EXPECT_TRUE(IsAbove(bar, cover));
    DestroyWindow(cover);
    ASSERT_TRUE(Close(server, bar));
}

TEST_F(ServerProgram, KeepsTheUsersSettingsAcrossARun) {
    std::filesystem::create_directories(m_user);
    {
        std::ofstream(m_user + kSettingsFileName, std::ios::binary)
            << "[Config]\r\nNumberOfCandidatesShown=7\r\nFanTi=1\r\n";
    }
    HANDLE server = Start();
    HWND bar = WaitForBar(server);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(Close(server, bar));
    EXPECT_EQ("7", ReadValue(kSettingsFileName, "Config", "NumberOfCandidatesShown"));
    EXPECT_EQ("1", ReadValue(kSettingsFileName, "Config", "FanTi"));
}

int g_showCommands = 0;

LRESULT CALLBACK FakeBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == ID_SHOW_TOOLBAR) {
        ++g_showCommands;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Puts the fake bar's procedure under the server's class name for the scope, and gives the
// class back as it was: other tests of this process register the real bar class.
class FakeBarClass {
  public:
    FakeBarClass() {
        m_instance = GetModuleHandleA(nullptr);
        m_hadRealClass = GetClassInfoA(m_instance, kServerWindowClass, &m_realClass) != FALSE;
        if (m_hadRealClass) {
            UnregisterClassA(kServerWindowClass, m_instance);
        }
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = FakeBarProc;
        windowClass.hInstance = m_instance;
        windowClass.lpszClassName = kServerWindowClass;
        m_registered = RegisterClassA(&windowClass) != 0;
    }
    ~FakeBarClass() {
        UnregisterClassA(kServerWindowClass, m_instance);
        if (m_hadRealClass) {
            m_realClass.lpszClassName = kServerWindowClass;
            RegisterClassA(&m_realClass);
        }
    }
    FakeBarClass(const FakeBarClass&) = delete;
    FakeBarClass& operator=(const FakeBarClass&) = delete;
    bool Registered() const { return m_registered; }
    HINSTANCE Instance() const { return m_instance; }

  private:
    HINSTANCE m_instance = nullptr;
    WNDCLASSA m_realClass = {};
    bool m_hadRealClass = false;
    bool m_registered = false;
};

// The bar of another server: a window of this test under the server's class name, for the
// life of the scope.
class FakeBar {
  public:
    FakeBar() {
        if (m_class.Registered()) {
            m_window = CreateWindowA(kServerWindowClass, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, m_class.Instance(), nullptr);
        }
    }
    ~FakeBar() {
        if (m_window != nullptr) {
            DestroyWindow(m_window);
        }
    }
    FakeBar(const FakeBar&) = delete;
    FakeBar& operator=(const FakeBar&) = delete;
    HWND Window() const { return m_window; }

  private:
    FakeBarClass m_class;
    HWND m_window = nullptr;
};

// A bar of another server (here a window of this test) gets the show-toolbar command; the
// new server then ends without touching the settings or the exchange file.
TEST_F(ServerProgram, ARunningBarIsShownAndNothingIsWritten) {
    g_showCommands = 0;
    const FakeBar fakeBar;
    ASSERT_NE(nullptr, fakeBar.Window());

    HANDLE server = Start();
    ASSERT_TRUE(WaitForExit(server, kExitWaitMs));

    EXPECT_EQ(1, g_showCommands);
    EXPECT_FALSE(std::filesystem::exists(m_user + kSettingsFileName));
    EXPECT_FALSE(std::filesystem::exists(m_user + kExchangeFileName));
    EXPECT_EQ(std::vector<std::string>{"ZLTd.exe"}, ProgramFolderFiles());
}

// The bar of a running server that no longer answers (here a window of this test, whose
// thread takes no message while the second start runs): the second start still ends, and
// writes nothing.
TEST_F(ServerProgram, AHungRunningBarDoesNotHangASecondStart) {
    const FakeBar fakeBar;
    ASSERT_NE(nullptr, fakeBar.Window());

    HANDLE server = Start();
    const DWORD ended = WaitForSingleObject(server, kExitWaitMs);  // no message taken meanwhile
    if (ended != WAIT_OBJECT_0) {
        TerminateProcess(server, 1);
        WaitForSingleObject(server, kExitWaitMs);
    }
    EXPECT_EQ(WAIT_OBJECT_0, ended);
    EXPECT_FALSE(std::filesystem::exists(m_user + kSettingsFileName));
    EXPECT_FALSE(std::filesystem::exists(m_user + kExchangeFileName));
}

}  // namespace
