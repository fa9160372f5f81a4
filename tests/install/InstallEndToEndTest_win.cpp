// The system as a person installs and uses it, in a fresh Wine prefix whose user is named in
// Chinese: the silent install, what it put on the disk and in the registry, the server started
// as a logon starts it, the installed 64-bit text service created through COM and typing
// through it (on the fake framework objects: Wine's framework delivers no keys) to the running
// server over the real exchange file and window messages, learning kept across a restart and
// an interrupted save, the tools and the tutorial leaving the program's folder as installed,
// and the silent uninstall.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <msctf.h>
#include <objbase.h>
#include <sddl.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CommandIds.h"
#include "FakeFramework.h"
#include "InstalledSystem_win.h"
#include "PhraseSaveSet.h"
#include "ProductVersion.h"
#include "RegistryChecks_win.h"
#include "ServerProtocol.h"
#include "TextServiceDll.h"
#include "resources/DialogIds.h"

namespace {

constexpr DWORD kInstallWaitMs = 120000;
constexpr DWORD kUninstallWaitMs = 120000;
constexpr DWORD kServerExitWaitMs = 30000;
constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZeltaIME";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr DWORD kWindowWaitMs = 20000;
// 测试用户: scripts/install-test names the prefix's user so, and the user's own folder, where
// everything the server writes lies, then holds it. Code pages 932 and 949 cannot hold the
// name: the programs reach the folder by its short form there.
constexpr wchar_t kChineseUserName[] = L"\x6D4B\x8BD5\x7528\x6237";
// A process id Windows never gives (its ids are multiples of four): the temporary files of an
// ended process.
constexpr char kEndedProcess[] = "77777";
constexpr WORD kMachineAmd64 = 0x8664;

// COM for one phase: leaving it frees the DLLs it loaded, so the uninstaller finds the
// installed text service unused.
struct ComScope {
    ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { CoUninitialize(); }
};

std::string Narrow(const std::wstring& text) {
    char narrow[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

bool SamePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

WORD ProgramMachine(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    IMAGE_DOS_HEADER dos = {};
    IMAGE_NT_HEADERS64 nt = {};
    DWORD read = 0;
    WORD machine = 0;
    if (ReadFile(file, &dos, sizeof dos, &read, nullptr) && read == sizeof dos &&
        SetFilePointer(file, dos.e_lfanew, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
        ReadFile(file, &nt, sizeof nt, &read, nullptr) && read == sizeof nt) {
        machine = nt.FileHeader.Machine;
    }
    CloseHandle(file);
    return machine;
}

// The uninstaller as the system's program list runs it, silently; it copies itself away and
// returns at once, so its end shows as its registry key going (removed last).
int RunQuietUninstall(const std::wstring& options = L"") {
    const std::wstring command =
        ReadRegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString") + options;
    if (command.starts_with(L"<missing>")) {
        return -1;
    }
    const int code = RunAndWait(Narrow(command), kUninstallWaitMs);
    const bool done = WaitFor([] { return !RegistryKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); },
                              kUninstallWaitMs);
    return done ? code : -2;
}

// The programs running now, by name, but for Wine's own services: what may still hold the
// files an install or uninstall works on.
std::string RunningPrograms() {
    static const std::set<std::string> kWineOwn = {
        "explorer.exe", "services.exe", "winedevice.exe", "plugplay.exe", "svchost.exe",
        "rpcss.exe",    "conhost.exe",  "start.exe",      "tabtip.exe",   "install_test.exe"};
    std::string names;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        std::string name = Narrow(entry.szExeFile);
        CharLowerBuffA(name.data(), static_cast<DWORD>(name.size()));
        if (kWineOwn.count(name) == 0) {
            names += " " + name;
        }
    }
    CloseHandle(snapshot);
    return names.empty() ? " none" : names;
}

// What tells the installer's failures apart: whether the text service's file is there and
// registers now, and what still runs.
std::string InstallFailureFacts() {
    const std::string dll = NativeSystemFolder() + "ZeltaIME.dll";
    const std::string regsvr32 = NativeSystemFolder() + "regsvr32.exe";
    std::string facts = "\n" + dll + (FileExists(dll) ? " is there" : " is missing");
    facts += "; regsvr32 of it now returns " +
             std::to_string(RunAndWait("\"" + regsvr32 + "\" /s \"" + dll + "\"", kInstallWaitMs));
    return facts + "; running:" + RunningPrograms();
}

int RunQuietInstall(const char* installer) {
    return RunAndWait("\"" + std::string(installer) + "\" /S", kInstallWaitMs);
}

// Uninstalls at the end of the test whatever happened before, so a repeat starts clean.
class UninstallGuard {
  public:
    ~UninstallGuard() {
        if (!m_done && RegistryKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) {
            RunQuietUninstall();
        }
    }
    int Uninstall(const std::wstring& options = L"") {
        m_done = true;
        return RunQuietUninstall(options);
    }

  private:
    bool m_done = false;
};

void ExpectInstalled() {
    const std::string server = ServerFolder();
    for (const char* file : {"ZLTd.exe", "Tavorin.exe", "Uninstall.exe", "NOTICE", "CiZuFlat.igb",
                             "pycizudic.idx", "cizucheck.bin", "gbkflat.dic"}) {
        EXPECT_TRUE(FileExists(server + file)) << server << file;
    }
    // This Windows is 64-bit: the 64-bit server and tutorial were put there.
    EXPECT_EQ(kMachineAmd64, ProgramMachine(server + "ZLTd.exe"));
    EXPECT_EQ(kMachineAmd64, ProgramMachine(server + "Tavorin.exe"));
    const std::string dll64 = NativeSystemFolder() + "ZeltaIME.dll";
    EXPECT_EQ(kMachineAmd64, ProgramMachine(dll64));
    EXPECT_TRUE(FileExists(SystemFolder32() + "ZeltaIME.dll"));

    ComScope com;
    const std::wstring inproc = std::wstring(kServiceClassKey) + L"\\InProcServer32";
    EXPECT_EQ(L"Zelta Input Engine",
              ReadRegistryText(HKEY_CLASSES_ROOT, kServiceClassKey, nullptr));
    EXPECT_TRUE(SamePath(dll64, Narrow(ReadRegistryText(HKEY_CLASSES_ROOT, inproc, nullptr))))
        << Narrow(ReadRegistryText(HKEY_CLASSES_ROOT, inproc, nullptr));
    EXPECT_TRUE(IsServiceProfileEnabled());
    EXPECT_TRUE(IsServiceInKeyboardCategory());
    EXPECT_TRUE(SamePath("\"" + server + "ZLTd.exe\"",
                         Narrow(ReadRegistryText(HKEY_LOCAL_MACHINE, kRunKey, L"ZeltaIMEServer"))));
    EXPECT_EQ(L"Zelta Input Engine",
              ReadRegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"));
    // The version the about box shows.
    wchar_t version[16] = {};
    swprintf(version, 16, L"%d.%02d", kVersionMajor, kVersionMinor);
    EXPECT_EQ(version, ReadRegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"));
}

bool RunsUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string SidText(PSID sid) {
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) {
        return "<unreadable>";
    }
    std::string result = text;
    LocalFree(text);
    return result;
}

bool IsAdministratorOrSystem(PSID sid) {
    const std::string text = SidText(sid);
    return text == "S-1-5-32-544" || text == "S-1-5-18";
}

// Nobody but the administrators and the system may change the folder or what is in it: a
// file planted there runs in every user's server. Wine keeps no permissions of files; where
// it reports none of its own, the check cannot be made there.
void ExpectOnlyAdministratorsMayChange(const std::string& folder) {
    constexpr DWORD kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                    FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                    WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT,
                                    OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                    nullptr, &dacl, nullptr, &descriptor));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    if ((control & SE_DACL_PROTECTED) == 0 && RunsUnderWine()) {
        std::printf("install-test: Wine shows no permissions of its own for %s; not checked\n",
                    folder.c_str());
        LocalFree(descriptor);
        return;
    }
    EXPECT_NE(0, control & SE_DACL_PROTECTED) << folder << ": inherits the parent's permissions";
    EXPECT_TRUE(IsAdministratorOrSystem(owner)) << folder << " owned by " << SidText(owner);
    ASSERT_NE(nullptr, dacl) << folder << ": everybody may change it";
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, reinterpret_cast<void**>(&header)));
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            continue;
        }
        auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
        PSID sid = &ace->SidStart;
        EXPECT_TRUE(IsAdministratorOrSystem(sid) || (ace->Mask & kChangeRights) == 0)
            << folder << ": " << SidText(sid) << " may change it (rights " << std::hex << ace->Mask
            << ")";
    }
    LocalFree(descriptor);
}

// Libraries that Windows always takes from its system folder, whatever folder a program
// lies in (its known libraries of Windows 7 and later, and the loader's own).
const std::set<std::string> kKnownSystemLibraries = {
    "advapi32.dll", "comdlg32.dll", "gdi32.dll",   "imm32.dll",    "kernel32.dll", "msctf.dll",
    "msvcrt.dll",   "ntdll.dll",    "ole32.dll",   "oleaut32.dll", "psapi.dll",    "rpcrt4.dll",
    "setupapi.dll", "shell32.dll",  "shlwapi.dll", "user32.dll",   "ws2_32.dll"};

// A program imports no library that would be looked for beside it first: those it needs
// beyond the known ones it loads from the system folder itself.
void ExpectOnlyKnownSystemImports(const std::string& path) {
    const std::set<std::string> imports = ImportedLibraries(path);
    EXPECT_FALSE(imports.empty()) << path;
    for (const std::string& name : imports) {
        EXPECT_TRUE(kKnownSystemLibraries.count(name) != 0) << path << " imports " << name;
    }
}

// The machine-wide folder is gone; the user's folder keeps only the user's files, or with
// the purge nothing at all.
void ExpectNothingLeftButUserFiles(bool purged) {
    EXPECT_FALSE(FileExists(ServerFolder())) << ServerFolder();
    EXPECT_FALSE(FileExists(VendorDataFolder())) << VendorDataFolder();
    if (purged) {
        EXPECT_FALSE(FileExists(UserVendorFolder())) << UserVendorFolder();
    } else {
        EXPECT_FALSE(FolderEntries(UserServerFolder()).empty());
        for (const std::string& name : FolderEntries(UserServerFolder())) {
            EXPECT_TRUE(IsKeptUserFile(name)) << "left behind: " << name;
        }
        EXPECT_EQ(std::set<std::string>{"ZeltaIMEServer"}, FolderEntries(UserVendorFolder()));
    }
    EXPECT_FALSE(FileExists(NativeSystemFolder() + "ZeltaIME.dll"));
    EXPECT_FALSE(FileExists(SystemFolder32() + "ZeltaIME.dll"));

    ComScope com;
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kServiceClassKey));
    EXPECT_FALSE(IsServiceProfileEnabled());
    EXPECT_FALSE(IsServiceInKeyboardCategory());
    EXPECT_EQ(L"<missing>", ReadRegistryText(HKEY_LOCAL_MACHINE, kRunKey, L"ZeltaIMEServer"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

std::string GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return Narrow(text);
}

// The installer asks the system to enable the profile for the installing user, and the
// uninstaller to remove it (flag 1), both while the text service is registered: scripts/
// install-test gives them a stand-in for the system's library that notes each call in the
// file ZLT_INPUT_RECORD names. The text names the language, the service's class and the
// profile the service registers. flags: those of every call so far, in order.
void ExpectProfileRequests(const std::vector<int>& flags) {
    const char* record = std::getenv("ZLT_INPUT_RECORD");
    ASSERT_NE(nullptr, record) << "scripts/install-test names the record of the stand-in";
    std::ifstream in(record, std::ios::binary);
    const std::string calls((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    for (int flag : flags) {
        expected += "0804:" + GuidText(kServiceClsid) + GuidText(kServiceProfile) + " " +
                    std::to_string(flag) + " registered\n";
    }
    EXPECT_EQ(expected, calls);
}

void ExpectUserNamedInChinese() {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    EXPECT_NE(nullptr, std::wcsstr(folder, kChineseUserName))
        << "scripts/install-test runs this test as a user named in Chinese";
    const std::string narrow = UserVendorFolder();
    EXPECT_TRUE(narrow.size() > 2 && narrow[1] == ':' && narrow.find('?') == std::string::npos)
        << "no usable path in the system code page: " << narrow;
}

// An application's document with the installed text service active on it: the service is
// created through COM from its registered file and runs on the fake framework objects.
class TypingHost {
  public:
    ~TypingHost() {
        if (m_service != nullptr) {
            if (m_isActive) {
                m_service->Deactivate();
            }
            m_service->Release();
        }
    }

    void Activate() {
        ASSERT_EQ(S_OK, m_framework.registration);
        ASSERT_EQ(S_OK, CoCreateInstance(kServiceClsid, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_ITfTextInputProcessor,
                                         reinterpret_cast<void**>(&m_service)));
        ASSERT_EQ(S_OK, m_service->Activate(m_framework.threadMgr, kClientId));
        m_isActive = true;
    }

    // Presses and releases each key, as typed; returns the keys the application got.
    std::string Type(const std::string& keys) {
        std::string got;
        for (char key : keys) {
            if (Key(static_cast<UINT>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key))) {
                got += key;
            }
        }
        return got;
    }
    // Whether the application got the key (the input method did not eat it).
    bool Key(UINT vk) {
        const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        const bool eaten = m_framework.threadMgr->PressKey(vk, scan);
        m_framework.threadMgr->ReleaseKey(vk, scan);
        return !eaten;
    }
    // A chord the service preserved (Alt+B, Alt+,, ...), pressed as the framework reports it.
    bool Chord(UINT vk, UINT modifiers) {
        return m_framework.threadMgr->PressPreservedKey(vk, modifiers);
    }
    // The marker key the server injects with SendInput, as the framework delivers it to the
    // focused application (the test has no window of its own to receive it).
    void Marker(UINT scan) {
        m_framework.threadMgr->PressKey(kMarkerVirtualKey, scan);
        m_framework.threadMgr->ReleaseKey(kMarkerVirtualKey, scan);
    }
    void ClearDocument() {
        doc.text.clear();
        doc.selStart = doc.selEnd = 0;
    }

    FakeDocument doc;

  private:
    static constexpr TfClientId kClientId = 11;
    FakeFrameworkHost m_framework{doc, kServiceProfile};
    ITfTextInputProcessor* m_service = nullptr;
    bool m_isActive = false;
};

struct TypingCase {
    const char* keys;
    UINT commitKey;
    const wchar_t* inserted;
};

// Typed as a person types them, and inserted as the candidate pane shows them; the last ones
// hold characters that other system code pages (932, 949) turned into others on the way.
const TypingCase kTypingCases[] = {
    {"nihao", VK_SPACE, L"\x4F60\x597D"},    // ni hao
    {"zhongguo", '1', L"\x4E2D\x56FD"},      // zhong guo
    {"jintian", VK_SPACE, L"\x4ECA\x5929"},  // jin tian
    {"biaoshi", VK_SPACE, L"\x8868\x793A"},  // biao shi
};
// The same with traditional output on.
const TypingCase kTraditionalCases[] = {
    {"dongxi", VK_SPACE, L"\x6771\x897F"},  // dong xi
    {"zhege", VK_SPACE, L"\x9019\x500B"},   // zhe ge
};
constexpr int ID_TOGGLE_TRADITIONAL = 57753;

int GbkBytes(const std::wstring& text) {
    return WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                               nullptr, nullptr);
}

void TypeThroughTheServer(HWND bar) {
    ComScope com;
    TypingHost host;
    ASSERT_NO_FATAL_FAILURE(host.Activate());

    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    auto typeCases = [&host](const auto& cases) {
        for (const TypingCase& c : cases) {
            SCOPED_TRACE(c.keys);
            host.ClearDocument();
            host.Type(c.keys);
            EXPECT_EQ(std::to_string(std::string(c.keys).size()), ExchangeValue(kImeKeyEnlen));
            host.Key(c.commitKey);
            EXPECT_EQ(c.inserted, host.doc.text);
            EXPECT_EQ("0", ExchangeValue(kImeKeyEnlen));
            EXPECT_EQ(0, host.doc.openCompositions);
            EXPECT_EQ("<missing>", ExchangeValue(kImeKeyStr)) << "the text stays once fetched";
        }
    };
    typeCases(kTypingCases);

    // The same word committed again and again into one document reaches it each time,
    // although the server writes the very text the exchange file held before the fetch.
    const struct {
        const char* keys;
        int times;
        const wchar_t* inserted;
    } kRepeatedCommits[] = {
        {"nihao", 2, L"\x4F60\x597D\x4F60\x597D"},  // 你好 twice
        {"wo", 3, L"\x6211\x6211\x6211"},            // 我 three times
    };
    for (const auto& c : kRepeatedCommits) {
        SCOPED_TRACE(testing::Message() << c.keys << " " << c.times << " times");
        host.ClearDocument();
        for (int time = 0; time < c.times; ++time) {
            host.Type(c.keys);
            host.Key(VK_SPACE);
        }
        EXPECT_EQ(c.inserted, host.doc.text);
        EXPECT_EQ("<missing>", ExchangeValue(kImeKeyStr));
    }

    SendMessageW(bar, WM_COMMAND, ID_TOGGLE_TRADITIONAL, 0);
    typeCases(kTraditionalCases);
    SendMessageW(bar, WM_COMMAND, ID_TOGGLE_TRADITIONAL, 0);

    // The chords the menu, the README and the guide name for the punctuation and the width:
    // Alt+, turns Chinese punctuation off and on again.
    for (const wchar_t* comma : {L",", L"\xFF0C"}) {
        SCOPED_TRACE("Alt+,");
        ASSERT_TRUE(host.Chord(VK_OEM_COMMA, TF_MOD_ALT));
        host.ClearDocument();
        host.Type("ni");
        host.Key(VK_SPACE);
        host.Key(VK_OEM_COMMA);
        EXPECT_EQ(std::wstring(L"\x4F60") + comma, host.doc.text);
    }

    // Alt+B turns full-width letters and digits on and off again.
    for (const wchar_t* digit : {L"\xFF11", L"1"}) {
        SCOPED_TRACE("Alt+B");
        ASSERT_TRUE(host.Chord('B', TF_MOD_ALT));
        host.ClearDocument();
        host.Type("ni");
        host.Key(VK_SPACE);
        host.Key('1');
        EXPECT_EQ(std::wstring(L"\x4F60") + digit, host.doc.text);
    }

    // F8 after a syllable and its tone key enters the pinyin with its tone mark, as the guide
    // and the tutorial say.
    host.ClearDocument();
    host.Type("zhong");
    host.Key(VK_OEM_3);  // the first tone's key
    host.Key(VK_F8);
    EXPECT_EQ(L"zh\x014Dng", host.doc.text);
    EXPECT_EQ("0", ExchangeValue(kImeKeyEnlen));

    // Ctrl+; enters the last choice again, or with a forecast on show its first word. The
    // server answers the posted request by writing the text and injecting its marker key.
    const struct {
        const char* keys;
        UINT markerScan;
        const wchar_t* inserted;
    } kRepeatCases[] = {
        {"nihao", SCAN_REINSERT, L"\x4F60\x597D\x4F60\x597D"},        // 你好 again: no forecast
        {"zixin", SCAN_FETCH_FORECAST, L"\x81EA\x4FE1\x4E0D\x7591"},  // 自信 + 不疑
    };
    for (const auto& c : kRepeatCases) {
        SCOPED_TRACE(testing::Message() << "Ctrl+; after " << c.keys);
        host.ClearDocument();
        host.Type(c.keys);
        host.Key(VK_SPACE);
        ASSERT_EQ("<missing>", ExchangeValue(kImeKeyStr));
        ASSERT_TRUE(host.Chord(VK_OEM_1, TF_MOD_CONTROL));
        ASSERT_TRUE(WaitFor([] { return ExchangeValue(kImeKeyStr) != "<missing>"; }, kWindowWaitMs))
            << "the server wrote nothing for the request";
        host.Marker(c.markerScan);
        EXPECT_EQ(c.inserted, host.doc.text);
    }

    // Alt+Shift+I changes the chosen item the other way than Alt+I, with no Shift held when
    // the server serves the request: Alt+I then brings the first item back. The Backspaces the
    // server injects to delete the replaced text do not reach this document; its marker key,
    // which fetches the new text, is given here.
    host.ClearDocument();
    host.Type("xing");
    host.Key(VK_SPACE);
    const std::wstring chosen = host.doc.text;
    for (UINT modifiers : {TF_MOD_ALT | TF_MOD_SHIFT, TF_MOD_ALT}) {
        SCOPED_TRACE(testing::Message() << "item change, modifiers " << modifiers);
        ASSERT_EQ("<missing>", ExchangeValue(kImeKeyStr));
        ASSERT_TRUE(host.Chord('I', modifiers));
        ASSERT_TRUE(WaitFor([] { return ExchangeValue(kImeKeyStr) != "<missing>"; }, kWindowWaitMs))
            << "the server wrote nothing for the request";
        host.Marker(SCAN_FETCH_RESULT);
    }
    ASSERT_GT(host.doc.text.size(), 2 * chosen.size());
    const std::wstring reversed =
        host.doc.text.substr(chosen.size(), host.doc.text.size() - 2 * chosen.size());
    EXPECT_NE(chosen, reversed);
    EXPECT_EQ(chosen + reversed + chosen, host.doc.text);

    // Esc empties the typed keys and inserts nothing.
    host.ClearDocument();
    host.Type("ni");
    EXPECT_EQ("2", ExchangeValue(kImeKeyEnlen));
    host.Key(VK_ESCAPE);
    EXPECT_EQ("0", ExchangeValue(kImeKeyEnlen));
    EXPECT_EQ(L"", host.doc.text);

    // A commit past the text service's old 128-byte buffer arrives whole: with a space after
    // every character, 46 typed syllables make a text of 138 bytes.
    SendMessageW(bar, WM_COMMAND, ID_ADD_SPACE, 0);
    host.ClearDocument();
    host.Type(std::string(46, 'a'));
    for (int i = 0; i < 46 && ExchangeValue(kImeKeyEnlen) != "0"; ++i) {
        host.Key(VK_SPACE);
    }
    SendMessageW(bar, WM_COMMAND, ID_ADD_SPACE, 0);
    EXPECT_EQ("", ExchangeText());
    ASSERT_EQ(92u, host.doc.text.size()) << "46 characters, each with its space";
    for (size_t i = 0; i < host.doc.text.size(); i += 2) {
        EXPECT_EQ(host.doc.text[0], host.doc.text[i]);
        EXPECT_EQ(L' ', host.doc.text[i + 1]);
    }
    EXPECT_GT(GbkBytes(host.doc.text), 127) << "the commit is not long enough to show the fault";
}

// The server dies while the person types: the application keeps every key (letters and
// Enter) instead of losing them, the service starts the server again, and once that one is
// up the next input is Chinese again without switching anything.
void TypeOnThroughAServerKilledMidInput(LogonServer& server, HWND bar) {
    ComScope com;
    TypingHost host;
    ASSERT_NO_FATAL_FAILURE(host.Activate());
    EXPECT_EQ("", host.Type("ni"));
    ASSERT_EQ("2", ExchangeValue(kImeKeyEnlen));
    server.Kill();
    EXPECT_EQ("hao", host.Type("hao"));
    EXPECT_TRUE(host.Key(VK_RETURN));
    EXPECT_EQ(L"", host.doc.text);
    EXPECT_EQ(0, host.doc.openCompositions);
    EXPECT_EQ("0", ExchangeValue(kImeKeyEnlen)) << "the stale input is dropped";

    HWND restarted = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (restarted = FindOtherBar(bar)) != nullptr && !IsServerStarting(); },
                kServerExitWaitMs * 2))
        << "the service started no server";
    const std::string restartedHandle = std::to_string(reinterpret_cast<intptr_t>(restarted));
    ASSERT_TRUE(WaitFor([&] { return ExchangeValue(kImeKeyHwndMain) == restartedHandle; },
                        kServerExitWaitMs));
    // Its bar and the exchange file come before its dictionaries: keys go to it only once its
    // start-up window is gone, so typing before then would reach the application instead.
    ASSERT_TRUE(WaitFor([] { return FindWindowA(nullptr, kServerSplashTitle) == nullptr; },
                        kServerExitWaitMs * 2));
    EXPECT_EQ("", host.Type("nihao"));
    host.Key(VK_SPACE);
    EXPECT_EQ(L"\x4F60\x597D", host.doc.text);
}

// What a person taught the server: a character moved up in its syllable's order, and a phrase
// typed in two segments that the dictionary did not hold.
struct Taught {
    std::wstring promotedChar;
    std::wstring learnedPhrase;
};

void TeachByTyping(Taught& taught) {
    ComScope com;
    TypingHost host;
    ASSERT_NO_FATAL_FAILURE(host.Activate());
    host.ClearDocument();
    host.Type("xin");
    host.Key('3');
    taught.promotedChar = host.doc.text;
    ASSERT_EQ(1u, taught.promotedChar.size());

    host.ClearDocument();
    host.Type("zeinou");
    host.Key('1');
    ASSERT_NE("0", ExchangeValue(kImeKeyEnlen)) << "the dictionary holds a phrase zeinou already";
    host.Key('1');
    taught.learnedPhrase = host.doc.text;
    ASSERT_EQ(2u, taught.learnedPhrase.size());
    // The two segments are learned as a phrase when the next input begins.
    host.ClearDocument();
    host.Type("wo");
    host.Key(VK_SPACE);
}

// Typed again, each comes first: the chosen character leads its syllable, and the learned
// phrase leads its key, which no other phrase has.
void ExpectTaughtOfferedFirst(const Taught& taught) {
    ComScope com;
    TypingHost host;
    ASSERT_NO_FATAL_FAILURE(host.Activate());
    const std::pair<const char*, std::wstring> typed[] = {{"xin", taught.promotedChar},
                                                          {"zeinou", taught.learnedPhrase}};
    for (const auto& [keys, expected] : typed) {
        SCOPED_TRACE(keys);
        host.ClearDocument();
        host.Type(keys);
        host.Key(VK_SPACE);
        EXPECT_EQ(expected, host.doc.text);
    }
}

// Closed, or hidden where the window stays for the next use (the key map).
// The server started as a logon starts it, typed to through the installed service and taught.
void StartTypeAndTeach(LogonServer& server, HWND& bar, Taught& taught) {
    ASSERT_TRUE(server.Start());
    bar = server.WaitForBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(bar)), ExchangeValue(kImeKeyHwndMain));
    TypeThroughTheServer(bar);
    ASSERT_NO_FATAL_FAILURE(TeachByTyping(taught));
}

void ExpectTaughtOfferedAfterARestart(const Taught& taught) {
    LogonServer restarted;
    ASSERT_TRUE(restarted.Start());
    HWND again = restarted.WaitForBar();
    ASSERT_NE(nullptr, again) << "the server did not start again";
    ExpectTaughtOfferedFirst(taught);
    PostMessageW(again, WM_CLOSE, 0, 0);
    ASSERT_TRUE(restarted.WaitForExit(kServerExitWaitMs));
}

void CloseWindowAndWait(HWND window, UINT message, WPARAM wParam) {
    PostMessageW(window, message, wParam, 0);
    EXPECT_TRUE(
        WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kWindowWaitMs));
}

// The slide show started from the bar, a few pages turned (each painted at once, its pictures
// going through the temporary picture file) and closed.
void RunTheTutorial(HWND bar) {
    constexpr UINT kNextPage = 1001;
    constexpr UINT kClose = 1019;
    constexpr int kPagesTurned = 6;
    PostMessageW(bar, WM_COMMAND, ID_INPUT_DEMO, 0);
    HWND show = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            show = FindWindowA(nullptr, "Lumdeck");
            return show != nullptr;
        },
        kWindowWaitMs));
    for (int page = 0; page < kPagesTurned; ++page) {
        SendMessageW(show, WM_COMMAND, kNextPage, 0);
    }
    CloseWindowAndWait(show, WM_COMMAND, kClose);
}

// Every tool of the bar opened, put to work where it reads data files, and closed; then the
// tutorial.
void RunEveryTool(const LogonServer& server, HWND bar) {
    for (int command : {ID_FIND_BY_PARTS, ID_FIND_SAYING, ID_MANAGE_WORDBASE, ID_SHOW_KEYMAP}) {
        SCOPED_TRACE(command);
        PostMessageW(bar, WM_COMMAND, command, 0);
        HWND dialog = server.WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        if (command == ID_FIND_BY_PARTS) {
            // 女: the first search unpacks the character parts files.
            SendDlgItemMessageA(dialog, IDC_PARTS_TEXT, WM_SETTEXT, 0,
                                reinterpret_cast<LPARAM>("\xC5\xAE"));
            char found[64] = {};
            GetDlgItemTextA(dialog, IDC_PARTS_RESULT, found, sizeof found);
            EXPECT_NE('\0', found[0]) << "find by parts found nothing";
        }
        CloseWindowAndWait(dialog, WM_CLOSE, 0);
    }
    RunTheTutorial(bar);
}

void ExpectSameContents(const std::map<std::string, std::string>& installed,
                        const std::map<std::string, std::string>& now) {
    for (const auto& [name, bytes] : now) {
        const auto it = installed.find(name);
        EXPECT_TRUE(it != installed.end() && it->second == bytes)
            << "the program's folder gained or changed " << name;
    }
    for (const auto& [name, bytes] : installed) {
        EXPECT_TRUE(now.count(name) != 0) << "the program's folder lost " << name;
    }
}

std::string TemporaryName(const char* stem) {
    return std::string(stem) + kEndedProcess + ".tmp";
}

bool WriteSmallFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
    return ok;
}

// The user's folder as a save killed after its record was put in place leaves it: the three
// phrase files hold again what the installer shipped, the learned ones lie under the save's
// temporary names, which the record names. Beside them the temporary files of an ended
// process, one with a number past every 32-bit process id.
void LeaveAnInterruptedSaveAndStaleFiles() {
    const std::string user = UserServerFolder();
    const std::string shipped = ServerFolder();
    const std::pair<const char*, const char*> staged[] = {{"CiZuFlat.igb", "cizudirty0_"},
                                                          {"pycizudic.idx", "cizudirty1_"},
                                                          {"py2_3ZiCi1stZuMu.idx", "cizudirty3_"}};
    std::vector<PhraseSaveSetEntry> entries;
    for (const auto& [real, stem] : staged) {
        const std::string temporary = TemporaryName(stem);
        ASSERT_TRUE(MoveFileA((user + real).c_str(), (user + temporary).c_str())) << real;
        ASSERT_TRUE(CopyFileA((shipped + real).c_str(), (user + real).c_str(), FALSE)) << real;
        WIN32_FILE_ATTRIBUTE_DATA facts = {};
        ASSERT_TRUE(
            GetFileAttributesExA((user + temporary).c_str(), GetFileExInfoStandard, &facts));
        entries.push_back({temporary, real, facts.nFileSizeLow});
    }
    ASSERT_TRUE(WritePhraseSaveSet(user, entries));
    ASSERT_TRUE(WriteSmallFile(user + TemporaryName("flatAuto.dic.")));
    ASSERT_TRUE(WriteSmallFile(user + "x.9999999999.tmp"));
}

TEST(InstallEndToEnd, InstallTypeThroughTheInstalledServerAndUninstall) {
    const char* installer = std::getenv("ZLT_INSTALLER");
    ASSERT_NE(nullptr, installer) << "ZLT_INSTALLER names the installer (scripts/install-test)";
    UninstallGuard guard;
    ASSERT_EQ(0, RunQuietInstall(installer)) << InstallFailureFacts();
    ExpectInstalled();
    ExpectProfileRequests({0});
    for (const std::string& folder : {VendorDataFolder(), ServerFolder()}) {
        ExpectOnlyAdministratorsMayChange(folder);
    }
    for (const std::string& program :
         {ServerFolder() + "ZLTd.exe", ServerFolder() + "Tavorin.exe",
          NativeSystemFolder() + "ZeltaIME.dll", SystemFolder32() + "ZeltaIME.dll"}) {
        ExpectOnlyKnownSystemImports(program);
    }
    const std::map<std::string, std::string> installed = FolderContents(ServerFolder());
    // The installer writes nothing of a user's own.
    EXPECT_FALSE(FileExists(UserVendorFolder())) << UserVendorFolder();
    ExpectUserNamedInChinese();

    LogonServer server;
    HWND bar = nullptr;
    Taught taught;
    ASSERT_NO_FATAL_FAILURE(StartTypeAndTeach(server, bar, taught));
    RunEveryTool(server, bar);

    // The server's exit saves what it learned, into the user's folder only: the program's
    // folder is byte for byte as the installer left it.
    PostMessageW(bar, WM_CLOSE, 0, 0);
    ASSERT_TRUE(server.WaitForExit(kServerExitWaitMs));
    ExpectSameContents(installed, FolderContents(ServerFolder()));
    for (const char* file : {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx",
                             "flatAuto.dic", "ZeltaIME.ini", "ZltIme.dat"}) {
        EXPECT_TRUE(FileExists(UserServerFolder() + file)) << UserServerFolder() << file;
    }

    // The next start finishes the interrupted save and sweeps the stale temporary files (a
    // number too large for a process id included); what was taught is offered first again.
    ASSERT_NO_FATAL_FAILURE(LeaveAnInterruptedSaveAndStaleFiles());
    ASSERT_NO_FATAL_FAILURE(ExpectTaughtOfferedAfterARestart(taught));
    for (const std::string& name : FolderEntries(UserServerFolder())) {
        EXPECT_TRUE(name.find(".tmp") == std::string::npos && name != kPhraseSaveSetFileName)
            << "left after the start: " << name;
    }
    ExpectSameContents(installed, FolderContents(ServerFolder()));

    ASSERT_EQ(0, guard.Uninstall());
    ExpectNothingLeftButUserFiles(false);
    ExpectProfileRequests({0, 1});

    // Asked to, the uninstaller also removes the user's folder; it stops the running server
    // first.
    ASSERT_EQ(0, RunQuietInstall(installer)) << InstallFailureFacts();
    UninstallGuard again;
    LogonServer second;
    ASSERT_TRUE(second.Start());
    HWND secondBar = second.WaitForBar();
    ASSERT_NE(nullptr, secondBar);
    TypeOnThroughAServerKilledMidInput(second, secondBar);
    ASSERT_EQ(0, again.Uninstall(L" /PURGE"));
    EXPECT_TRUE(second.WaitForExit(kServerExitWaitMs));
    ExpectNothingLeftButUserFiles(true);
    ExpectProfileRequests({0, 1, 0, 1});
}

// A short pass on a system whose code page is not 936 (scripts/install-test runs it under
// ja_JP and ko_KR): typing commits what the candidate pane showed, and the server keeps what
// it learned in the user's folder, whose Chinese name that code page cannot hold.
TEST(InstallEndToEnd, TypesAndLearnsUnderAnotherSystemCodePage) {
    if (GetACP() == 936) {
        GTEST_SKIP() << "the whole test above runs under code page 936";
    }
    const char* installer = std::getenv("ZLT_INSTALLER");
    ASSERT_NE(nullptr, installer) << "ZLT_INSTALLER names the installer (scripts/install-test)";
    ExpectUserNamedInChinese();
    UninstallGuard guard;
    ASSERT_EQ(0, RunQuietInstall(installer)) << InstallFailureFacts();
    LogonServer server;
    HWND bar = nullptr;
    Taught taught;
    ASSERT_NO_FATAL_FAILURE(StartTypeAndTeach(server, bar, taught));
    PostMessageW(bar, WM_CLOSE, 0, 0);
    ASSERT_TRUE(server.WaitForExit(kServerExitWaitMs));
    for (const char* file : {"flatAuto.dic", "ZeltaIME.ini", "ZltIme.dat"}) {
        EXPECT_TRUE(FileExists(UserServerFolder() + file)) << UserServerFolder() << file;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTaughtOfferedAfterARestart(taught));
    ASSERT_EQ(0, guard.Uninstall(L" /PURGE"));
    ExpectNothingLeftButUserFiles(true);
}

}  // namespace
