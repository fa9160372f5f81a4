// The system as a person installs and uses it, in a fresh Wine prefix: the silent install,
// what it put on the disk and in the registry, the server started as a logon starts it, the
// installed 64-bit text service created through COM and typing through it (on the fake
// framework objects: Wine's framework delivers no keys) to the running server over the real
// exchange file and window messages, and the silent uninstall.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <msctf.h>
#include <objbase.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FakeFramework.h"
#include "InstalledSystem_win.h"
#include "RegistryChecks_win.h"
#include "ServerProtocol.h"
#include "TextServiceDll.h"

namespace {

constexpr DWORD kInstallWaitMs = 120000;
constexpr DWORD kUninstallWaitMs = 120000;
constexpr DWORD kServerExitWaitMs = 30000;
constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZeltaIME";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr int ID_ADD_SPACE = 57773;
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

const TypingCase kTypingCases[] = {
    {"nihao", VK_SPACE, L"\x4F60\x597D"},  // ni hao
    {"zhongguo", '1', L"\x4E2D\x56FD"},    // zhong guo
};

int GbkBytes(const std::wstring& text) {
    return WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                               nullptr, nullptr);
}

void TypeThroughTheServer(HWND bar) {
    ComScope com;
    TypingHost host;
    ASSERT_NO_FATAL_FAILURE(host.Activate());

    for (const TypingCase& c : kTypingCases) {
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
        WaitFor([&] { return (restarted = FindOtherBar(bar)) != nullptr; }, kServerExitWaitMs * 2))
        << "the service started no server";
    const std::string restartedHandle = std::to_string(reinterpret_cast<intptr_t>(restarted));
    ASSERT_TRUE(WaitFor([&] { return ExchangeValue(kImeKeyHwndMain) == restartedHandle; },
                        kServerExitWaitMs));
    EXPECT_EQ("", host.Type("nihao"));
    host.Key(VK_SPACE);
    EXPECT_EQ(L"\x4F60\x597D", host.doc.text);
}

TEST(InstallEndToEnd, InstallTypeThroughTheInstalledServerAndUninstall) {
    const char* installer = std::getenv("ZLT_INSTALLER");
    ASSERT_NE(nullptr, installer) << "ZLT_INSTALLER names the installer (scripts/install-test)";
    UninstallGuard guard;
    ASSERT_EQ(0, RunAndWait("\"" + std::string(installer) + "\" /S", kInstallWaitMs));
    ExpectInstalled();
    for (const std::string& folder : {VendorDataFolder(), ServerFolder()}) {
        ExpectOnlyAdministratorsMayChange(folder);
    }
    for (const std::string& program :
         {ServerFolder() + "ZLTd.exe", ServerFolder() + "Tavorin.exe",
          NativeSystemFolder() + "ZeltaIME.dll", SystemFolder32() + "ZeltaIME.dll"}) {
        ExpectOnlyKnownSystemImports(program);
    }
    const std::set<std::string> installed = FolderEntries(ServerFolder());
    // The installer writes nothing of a user's own.
    EXPECT_FALSE(FileExists(UserVendorFolder())) << UserVendorFolder();

    LogonServer server;
    ASSERT_TRUE(server.Start());
    HWND bar = server.WaitForBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(bar)), ExchangeValue(kImeKeyHwndMain));
    TypeThroughTheServer(bar);

    // The server's exit saves what it learned, into the user's folder only: the program's
    // folder holds what the installer put there, and nothing else.
    PostMessageW(bar, WM_CLOSE, 0, 0);
    ASSERT_TRUE(server.WaitForExit(kServerExitWaitMs));
    EXPECT_EQ(installed, FolderEntries(ServerFolder()));
    for (const char* file : {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx",
                             "flatAuto.dic", "ZeltaIME.ini", "ZltIme.dat"}) {
        EXPECT_TRUE(FileExists(UserServerFolder() + file)) << UserServerFolder() << file;
    }

    ASSERT_EQ(0, guard.Uninstall());
    ExpectNothingLeftButUserFiles(false);

    // Asked to, the uninstaller also removes the user's folder; it stops the running server
    // first.
    ASSERT_EQ(0, RunAndWait("\"" + std::string(installer) + "\" /S", kInstallWaitMs));
    UninstallGuard again;
    LogonServer second;
    ASSERT_TRUE(second.Start());
    HWND secondBar = second.WaitForBar();
    ASSERT_NE(nullptr, secondBar);
    TypeOnThroughAServerKilledMidInput(second, secondBar);
    ASSERT_EQ(0, again.Uninstall(L" /PURGE"));
    EXPECT_TRUE(second.WaitForExit(kServerExitWaitMs));
    ExpectNothingLeftButUserFiles(true);
}

}  // namespace
