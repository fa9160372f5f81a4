// The checks behind IsTrustedServerWindow and RunsAboveNormalRights. The server process that
// passed the check is kept open: its id cannot be reused while the handle lives, so a later
// check of a window of the same process only asks whether that process still runs.
#include "ServerTrust.h"

#include <shlobj.h>

#include <cstring>
#include <string>

#include "KeystrokeTrust.h"
#include "ServerProtocol.h"

namespace {

constexpr DWORD kIntegrityUnknown = 0;

std::wstring g_serverProgram;
bool g_serverProgramKnown = false;
// A test's replacement of the program that windows are checked against; empty: the installed
// one. Starting the server always starts the installed program.
std::wstring g_trustedProgramOverride;

// The process whose windows passed the check.
struct TrustedProcess {
    DWORD id = 0;
    HANDLE handle = nullptr;
};
TrustedProcess g_trusted;
// Per thread: an application may run key sinks on more than one thread, and one thread's
// keystroke must neither vouch for nor forget another's window.
thread_local KeystrokeTrust g_keystroke;

std::wstring InstalledProgramPath() {
    wchar_t base[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base)) ||
        base[0] == L'\0') {
        return std::wstring();
    }
    std::wstring path = base;
    if (path.back() != L'\\') {
        path += L'\\';
    }
    for (const char* part : kVendorSubFolders) {
        path.append(part, part + std::strlen(part));
    }
    path.append(kServerSubFolder, kServerSubFolder + std::strlen(kServerSubFolder));
    path.append(kServerProgramName, kServerProgramName + std::strlen(kServerProgramName));
    return path;
}

DWORD IntegrityOfToken(HANDLE token) {
    BYTE buffer[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE] = {};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &size)) {
        return kIntegrityUnknown;
    }
    PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    return count == 0 ? kIntegrityUnknown : *GetSidSubAuthority(sid, count - 1);
}

DWORD IntegrityOfProcess(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return kIntegrityUnknown;
    }
    const DWORD integrity = IntegrityOfToken(token);
    CloseHandle(token);
    return integrity;
}

bool IsElevatedToken() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return true;  // unknown rights are not the person's normal ones
    }
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    const bool elevated =
        !GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size) ||
        type == TokenElevationTypeFull;
    CloseHandle(token);
    return elevated;
}

// The person's normal rights are those of their desktop shell (the desktop's owner where no
// shell window is registered).
DWORD ShellIntegrity() {
    HWND shell = GetShellWindow();
    DWORD shellProcessId = 0;
    GetWindowThreadProcessId(shell != nullptr ? shell : GetDesktopWindow(), &shellProcessId);
    if (shellProcessId == 0) {
        return kIntegrityUnknown;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcessId);
    if (process == nullptr) {
        return kIntegrityUnknown;
    }
    const DWORD integrity = IntegrityOfProcess(process);
    CloseHandle(process);
    return integrity;
}

bool DecideAboveNormalRights() {
    const DWORD own = IntegrityOfProcess(GetCurrentProcess());
    if (own >= SECURITY_MANDATORY_SYSTEM_RID) {
        return true;  // the system's own processes are nobody's normal rights
    }
    const DWORD shell = ShellIntegrity();
    if (own != kIntegrityUnknown && shell != kIntegrityUnknown) {
        return own > shell;
    }
    return IsElevatedToken() || own > SECURITY_MANDATORY_MEDIUM_RID;
}

bool IsRunning(HANDLE process) {
    return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

bool SameSession(DWORD processId) {
    DWORD own = 0;
    DWORD theirs = 0;
    return ProcessIdToSessionId(GetCurrentProcessId(), &own) &&
           ProcessIdToSessionId(processId, &theirs) && own == theirs;
}

bool RunsInstalledProgram(HANDLE process) {
    const wchar_t* installed = g_trustedProgramOverride.empty() ? InstalledServerProgram()
                                                                : g_trustedProgramOverride.c_str();
    if (installed[0] == L'\0') {
        return false;
    }
    wchar_t image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    return QueryFullProcessImageNameW(process, 0, image, &length) && length < MAX_PATH &&
           CompareStringOrdinal(image, static_cast<int>(length), installed, -1, TRUE) == CSTR_EQUAL;
}

void ForgetTrustedProcess() {
    if (g_trusted.handle != nullptr) {
        CloseHandle(g_trusted.handle);
    }
    g_trusted = TrustedProcess();
}

bool IsTrustedProcess(DWORD processId) {
    if (processId == 0) {
        return false;
    }
    if (processId == g_trusted.id && IsRunning(g_trusted.handle)) {
        return true;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    if (!IsRunning(process) || !SameSession(processId) || !RunsInstalledProgram(process)) {
        CloseHandle(process);
        return false;
    }
    ForgetTrustedProcess();
    g_trusted.id = processId;
    g_trusted.handle = process;
    return true;
}

bool HasServerClass(HWND window) {
    char className[64] = {};
    return GetClassNameA(window, className, sizeof className) > 0 &&
           std::strcmp(className, kServerWindowClass) == 0;
}

}  // namespace

const wchar_t* InstalledServerProgram() {
    if (!g_serverProgramKnown) {
        g_serverProgram = InstalledProgramPath();
        g_serverProgramKnown = true;
    }
    return g_serverProgram.c_str();
}

bool RunsAboveNormalRights() {
    static const bool above = DecideAboveNormalRights();
    return above;
}

namespace {

WindowOwner OwnerOf(HWND window) {
    WindowOwner owner;
    DWORD processId = 0;
    owner.window = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    owner.thread = GetWindowThreadProcessId(window, &processId);
    owner.process = processId;
    return owner;
}

// The full check; fills `owner` when the window passes.
bool CheckServerProcessWindow(HWND window, WindowOwner& owner) {
    if (window == nullptr || !IsWindow(window) || RunsAboveNormalRights()) {
        return false;
    }
    owner = OwnerOf(window);
    return IsTrustedProcess(owner.process);
}

}  // namespace

bool IsTrustedServerProcessWindow(HWND window) {
    WindowOwner owner;
    return CheckServerProcessWindow(window, owner);
}

bool IsTrustedServerWindow(HWND window) {
    if (window == nullptr) {
        return false;
    }
    const uint64_t number = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    if (g_keystroke.IsActive() && g_keystroke.Window() == number &&
        g_keystroke.Vouches(OwnerOf(window), g_trusted.handle != nullptr ? g_trusted.id : 0)) {
        return true;
    }
    WindowOwner owner;
    if (!HasServerClass(window) || !CheckServerProcessWindow(window, owner)) {
        if (g_keystroke.Window() == number) {
            g_keystroke.Forget();
        }
        return false;
    }
    g_keystroke.Remember(owner);
    return true;
}

ServerTrustKeystroke::ServerTrustKeystroke() {
    g_keystroke.Begin();
}

ServerTrustKeystroke::~ServerTrustKeystroke() {
    g_keystroke.End();
}

void ForgetKeystrokeTrust() {
    g_keystroke.Forget();
}

extern "C" void WINAPI ZltTrustServerProgram(const wchar_t* program) {
    g_trustedProgramOverride = program != nullptr ? program : L"";
    ForgetTrustedProcess();
    g_keystroke.Forget();
}
