/*
 * Finds where the installer puts things, reads files and program import tables, and starts and
 * watches processes for the install test. The folder helpers join a shell folder, or the Windows
 * folder, with fixed sub-folder names. WaitFor is the shared polling loop: RunAndWait and every
 * wait of LogonServer go through it, so this thread's messages keep being dispatched while they
 * wait. A LogonServer owns the process and thread handles that Start fills from the machine's Run
 * value. WaitForBar, WaitForDialog, WaitForExit and Kill use those handles, so Start must succeed
 * first.
 */
#include "InstalledSystem_win.h"

#include <shlobj.h>

#include <cstring>
#include <vector>

#include "PathFiles_win.h"
#include "ServerProtocol.h"

namespace {

// The longest WaitFor sleeps between two checks of its condition; a message arriving sooner wakes
// it early.
constexpr DWORD kPollMs = 20;
constexpr DWORD kBarWaitMs = 60000;  // the server loads its whole dictionary first
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"ZeltaIMEServer";
// The size of ExchangeText's buffer; GetPrivateProfileStringA cuts a longer value to fit it.
constexpr size_t kExchangeReadBytes = 64 * 1024;
constexpr DWORD kDialogWaitMs = 20000;

// As the programs take it: in the system code page, or in its short form where the code page
// cannot hold a name (a user named in Chinese on a Japanese system).
std::string SystemFolderPath(int folder) {
    wchar_t base[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, base);
    std::string narrow;
    UsableNarrowPath(base, narrow);
    return narrow;
}

std::string VendorFolderIn(const std::string& base) {
    std::string folder = base + "\\";
    // The pieces are joined with nothing between them, and ServerFolder and UserServerFolder
    // append their own name right after the result, so the trailing backslash can only come from
    // the entries of kVendorSubFolders.
    for (const char* sub : kVendorSubFolders) {
        folder += sub;
    }
    return folder;
}

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    // GetWindowsDirectoryA gives the folder without a trailing backslash, which is why the
    // callers' suffixes start with one.
    GetWindowsDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string ReadRunCommand() {
    wchar_t value[1024] = {};
    // RegGetValueW counts the size in bytes, so this is the 2048 bytes of the buffer and not its
    // 1024 characters. Any failure, a missing value included, gives "", and Start then returns
    // false.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return "";
    }
    char narrow[1024] = {};
    // Converted to the ANSI code page because Start passes the command to CreateProcessA.
    WideCharToMultiByte(CP_ACP, 0, value, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::string VendorDataFolder() {
    return VendorFolderIn(SystemFolderPath(CSIDL_COMMON_APPDATA));
}

std::string UserVendorFolder() {
    return VendorFolderIn(SystemFolderPath(CSIDL_LOCAL_APPDATA));
}

std::string UserServerFolder() {
    return UserVendorFolder() + "ZeltaIMEServer\\";
}

std::string ServerFolder() {
    return VendorDataFolder() + "ZeltaIMEServer\\";
}

std::string NativeSystemFolder() {
    return WindowsFolder() + "\\System32\\";
}

std::string SystemFolder32() {
    return WindowsFolder() + "\\SysWOW64\\";
}

std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found = {};
    // Appends "*" directly, so the folder must end with a backslash: "C:\X\" searches "C:\X\*".
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = found.cFileName;
        // Skipping the dot entries keeps FolderContents from recursing into the folder itself or
        // its parent.
        if (name != "." && name != "..") {
            names.insert(name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsKeptUserFile(const std::string& name) {
    static const std::set<std::string> kKept = {
        "CiZuFlat.igb",   "pycizudic.idx",    "py2_3ZiCi1stZuMu.idx", "flatAuto.dic",
        "flatAdjust.dic", "depend1.map",      "depend2.map",          "ZeltaIME.ini",
        "clrprefs.dat",   "cizulearned.keep", "cizucheck.bin",        "flatAuto.keep"};
    // rfind from position 0 is a prefix test: "DicBk1" is kept, but "MyDicBk" is not.
    return kKept.count(name) != 0 || name.rfind("DicBk", 0) == 0;
}

int RunAndWait(const std::string& commandLine, DWORD timeoutMs) {
    // CreateProcessA may write into its command line, so it gets a writable, terminated copy.
    std::vector<char> command(commandLine.begin(), commandLine.end());
    command.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return -1;
    }
    CloseHandle(process.hThread);
    // Stays at -1 when the wait times out, so a process ended by TerminateProcess reports -1 and
    // not its exit code 1.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitFor([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                timeoutMs)) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) {
            return true;
        }
        // Unsigned subtraction keeps the elapsed time right across the GetTickCount wrap. The
        // condition is checked before the deadline, so a condition that already holds returns true
        // even with a bound of 0.
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        // Sleeps until kPollMs passes or input arrives, then dispatches everything queued, so
        // windows of this thread keep answering during the wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
}

std::string ExchangeValue(const char* key) {
    char value[512] = {};
    // The default "<missing>" tells an absent key apart from an empty value. The file path is
    // rebuilt on each call.
    GetPrivateProfileStringA(kExchangeSection, key, "<missing>", value, sizeof value,
                             (UserServerFolder() + kExchangeFileName).c_str());
    return value;
}

std::string ExchangeText() {
    std::vector<char> value(kExchangeReadBytes);
    // read counts the characters copied, without the terminator, so the string takes exactly that
    // length.
    const DWORD read = GetPrivateProfileStringA(kExchangeSection, kImeKeyStr, "", value.data(),
                                                static_cast<DWORD>(value.size()),
                                                (UserServerFolder() + kExchangeFileName).c_str());
    return std::string(value.data(), read);
}

LogonServer::~LogonServer() {
    if (m_process.hProcess == nullptr) {
        return;
    }
    // WAIT_TIMEOUT means the process is still running. After Kill it has ended, and only the
    // handles are closed.
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);  // a failed test left it running
        WaitForSingleObject(m_process.hProcess, kBarWaitMs);
    }
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
}

bool LogonServer::Start() {
    const std::string command = ReadRunCommand();
    if (command.empty()) {
        return false;
    }
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_process) != 0;
}

bool IsServerStarting() {
    return FindWindowA(nullptr, kServerSplashTitle) != nullptr;
}

// The wait also ends early when the server process ends, so a server that quits does not hold the
// test for the full minute.
HWND LogonServer::WaitForBar() const {
    HWND bar = nullptr;
    // Ready once its bar is shown and its start-up window went: keys typed before reach the
    // application.
    WaitFor(
        [&] {
            bar = FindWindowA(kServerWindowClass, nullptr);
            return (bar != nullptr && IsWindowVisible(bar) && !IsServerStarting()) ||
                   WaitForSingleObject(m_process.hProcess, 0) != WAIT_TIMEOUT;
        },
        kBarWaitMs);
    // Checked again because the loop may have ended on the timeout or on the process exit, with no
    // bar or a hidden one.
    return bar != nullptr && IsWindowVisible(bar) ? bar : nullptr;
}

void LogonServer::Kill() {
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, kBarWaitMs);
}

namespace {

std::vector<char> FileContents(const std::string& path) {
    std::vector<char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    const DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    // INVALID_FILE_SIZE gives an empty result. A single ReadFile call fills the buffer, and it is
    // then cut to the bytes actually read; a failed read gives an empty result.
    bytes.resize(size == INVALID_FILE_SIZE ? 0 : size);
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        read = 0;
    }
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

// The file offset of a relative virtual address, or 0.
size_t OffsetOf(const std::vector<char>& image,
                const IMAGE_SECTION_HEADER* sections,
                WORD count,
                DWORD rva) {
    for (WORD i = 0; i < count; ++i) {
        const IMAGE_SECTION_HEADER& s = sections[i];
        // The match uses SizeOfRawData, the part of a section stored in the file. Example: a
        // section at 0x2000 with raw data at 0x400, and rva 0x2010, give offset 0x410.
        if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData) {
            const size_t offset = rva - s.VirtualAddress + s.PointerToRawData;
            // 0 doubles as "not found", which works because no import data lies at offset 0 where
            // the DOS header is. An offset past the end of the file also gives 0.
            return offset < image.size() ? offset : 0;
        }
    }
    return 0;
}

}  // namespace

std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : FolderEntries(folder)) {
        const std::string path = folder + name;
        if ((GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // Files in sub-folders are keyed by their relative path, such as "sub\a.txt".
            for (const auto& [inner, bytes] : FolderContents(path + "\\")) {
                contents[name + "\\" + inner] = bytes;
            }
        } else {
            const std::vector<char> bytes = FileContents(path);
            // The bytes are copied whole into a string, NULs included.
            contents[name].assign(bytes.begin(), bytes.end());
        }
    }
    return contents;
}

std::set<std::string> ImportedLibraries(const std::string& path) {
    std::set<std::string> names;
    const std::vector<char> image = FileContents(path);
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) {
        return names;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    const size_t ntAt = static_cast<size_t>(dos->e_lfanew);
    // The bound is the larger 64-bit header for either kind, so a 32-bit file shorter than that
    // gives no names.
    if (ntAt + sizeof(IMAGE_NT_HEADERS64) > image.size()) {
        return names;
    }
    const auto* nt32 = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + ntAt);
    const auto* nt64 = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + ntAt);
    // Magic is at the same offset in both layouts, and so is FileHeader, so reading through nt32
    // is enough to tell them apart.
    const bool is64 = nt32->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    const IMAGE_DATA_DIRECTORY& imports =
        is64 ? nt64->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT]
             : nt32->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const auto* sections = is64 ? IMAGE_FIRST_SECTION(nt64) : IMAGE_FIRST_SECTION(nt32);
    const WORD count = nt32->FileHeader.NumberOfSections;
    size_t at = OffsetOf(image, sections, count, imports.VirtualAddress);
    // The descriptor array ends at an entry whose Name is zero, or else at the end of the file.
    while (at != 0 && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size()) {
        const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + at);
        if (entry->Name == 0) {
            break;
        }
        const size_t nameAt = OffsetOf(image, sections, count, entry->Name);
        if (nameAt != 0) {
            // strnlen stops at the end of the file when a name has no terminator.
            std::string name(image.data() + nameAt,
                             strnlen(image.data() + nameAt, image.size() - nameAt));
            // Lower case lets callers compare names without caring how the file spelled them.
            CharLowerBuffA(name.data(), static_cast<DWORD>(name.size()));
            names.insert(name);
        }
        at += sizeof(IMAGE_IMPORT_DESCRIPTOR);
    }
    return names;
}

HWND FindOtherBar(HWND other) {
    HWND window = nullptr;
    // Passing the previous window continues the search after it, so each top-level window of the
    // class is checked once.
    while ((window = FindWindowExA(nullptr, window, kServerWindowClass, nullptr)) != nullptr) {
        if (window != other && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

namespace {

struct DialogSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Sixteen characters are enough for "#32770", the standard dialog class; a longer class name
    // is cut and cannot match.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && IsWindowVisible(window) &&
        lstrcmpA(className, "#32770") == 0) {
        search->found = window;
        // FALSE stops EnumWindows at the first dialog found.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND LogonServer::WaitForDialog() const {
    // found persists between polls, so once it is set the wait ends.
    DialogSearch search = {m_process.dwProcessId, nullptr};
    WaitFor(
        [&] {
            EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        kDialogWaitMs);
    return search.found;
}

bool LogonServer::WaitForExit(DWORD timeoutMs) const {
    return WaitFor([&] { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; },
                   timeoutMs);
}
