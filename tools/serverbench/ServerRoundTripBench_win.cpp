// zltserverbench: starts the real server program (ZLTd.exe, beside its data), first a few times
// timed (ZLT_SERVER_BENCH_STARTS, default 5: from launching it to its bar shown and answering a
// message, and to its answer to a first letter sent then; the server ended cleanly between
// starts, as it is one instance per session), and types a list
// of key strings to it the way the text service does, with the text service's own key filter
// and send plan: for a key press the filter's test and event phases with their reads of the
// exchange file (one read of its section per keystroke, kept until a message is sent), the
// synchronous key message, the read of
// "Emit" and, when set, the fetch of "str" and the reset of "Emit" and "RetVal"; then the
// release through the same filter and plan (a letter's release is not sent). Each string is
// typed letter by letter and committed with Space (again while keys remain). Prints the round
// trip of a letter and of a commit (median, 90th and 99th percentile and mean, in
// milliseconds) and the processor time per key of this program (the text service's side) and,
// when Linux's /proc shows them, of the server and of the Wine server; the same once more for
// the first letter of each string ("first"), which follows the last string's commit. With
// "marks" as the fourth argument each timed key is preceded by a debug string ("zltbench
// letter {", "zltbench commit {") and the last one followed by "zltbench done", so that
// scripts/server-requests can count what the server asks of the system per key in a Wine
// relay trace. With ZLT_SERVER_BENCH_KEYLOG naming a file, each timed key is also written
// there as one line: its kind, the number of its key string, its place in the string, its
// round trip, and the time the server's and the Wine server's main threads ran and waited for
// a processor meanwhile (milliseconds), so that the slow keys can be told apart.
// With "--launch" it only times starts, of one program or of two in alternation (scripts/
// launch-bench): each round starts each program once without the user's own folder (a first
// start) and once with it (a common start), ending it cleanly after its first letter.
// Usage: zltserverbench <server program> <key list file> [rounds [marks]]
//        zltserverbench --launch <rounds> <server program> [<other server program>]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ExchangeSnapshot_win.h"
#include "KeyFilter.h"
#include "ServerKeyPlan.h"
#include "ServerProtocol.h"
#include "UserFolders.h"

namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kPollMs = 20;
// Starts are timed to the millisecond.
constexpr DWORD kStartPollMs = 1;
constexpr DWORD kEndTimeoutMs = 10000;
constexpr int kDefaultTimedStarts = 5;
constexpr int kCommitsPerStringLimit = 30;
constexpr DWORD kStrBufferSize = 4096;
constexpr double kFileTimeUnitsPerMs = 10000.0;
constexpr double kMsPerClockTick = 10.0;  // the Linux kernel's USER_HZ of 100
constexpr size_t kProcReadBytes = 16384;

class Clock {
  public:
    Clock() { QueryPerformanceFrequency(&m_frequency); }
    double NowMs() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart) * 1000.0 /
               static_cast<double>(m_frequency.QuadPart);
    }

  private:
    LARGE_INTEGER m_frequency;
};

double FileTimeMs(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / kFileTimeUnitsPerMs;
}

// User and kernel time of this process so far.
double OwnCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    return FileTimeMs(kernel) + FileTimeMs(user);
}

// A file of the Linux /proc tree (Wine's drive Z: is the root of the file system), its first
// bytes as text; empty when it cannot be read.
std::string ReadProcFile(const std::string& path) {
    FILE* file = std::fopen(("Z:\\proc\\" + path).c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    char text[kProcReadBytes];
    const size_t length = std::fread(text, 1, sizeof text, file);
    std::fclose(file);
    return std::string(text, length);
}

// This process's Wine prefix, as its environment holds it: every process of one Wine session
// has the same.
std::string OwnWinePrefix() {
    const std::string environment = ReadProcFile("self\\environ");
    const std::string name = "WINEPREFIX=";
    for (size_t at = 0; at < environment.size();) {
        const size_t end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, name.size(), name) == 0) {
            return environment.substr(at, end - at);
        }
        at = end + 1;
    }
    return {};
}

// The Linux process id of the process of this Wine session whose command name is one of
// `names`; 0 when there is none. Wine's own Windows API gives no processor time of another
// process, so the server's and the Wine server's are read from /proc.
int FindLinuxProcess(const std::vector<std::string>& names) {
    const std::string prefix = OwnWinePrefix();
    if (prefix.empty()) {
        return 0;
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int found = 0;
    do {
        const int pid = std::atoi(entry.cFileName);
        if (pid <= 0) {
            continue;
        }
        std::string comm = ReadProcFile(std::to_string(pid) + "\\comm");
        while (!comm.empty() && comm.back() == '\n') {
            comm.pop_back();
        }
        if (std::find(names.begin(), names.end(), comm) == names.end()) {
            continue;
        }
        const std::string environment = ReadProcFile(std::to_string(pid) + "\\environ");
        if (environment.find(std::string(1, '\0') + prefix + '\0') != std::string::npos ||
            environment.compare(0, prefix.size() + 1, prefix + '\0') == 0) {
            found = pid;
        }
    } while (found == 0 && FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

// User and system time of a Linux process (all its threads) so far; 0 when unknown.
double LinuxProcessCpuMs(int pid) {
    if (pid <= 0) {
        return 0;
    }
    const std::string stat = ReadProcFile(std::to_string(pid) + "\\stat");
    // The fields after the command name (which may hold blanks) start after its closing
    // bracket; user and system time are the 14th and 15th fields, in clock ticks.
    const size_t bracket = stat.rfind(')');
    unsigned long long user = 0, system = 0;
    if (bracket == std::string::npos ||
        std::sscanf(stat.c_str() + bracket + 1,
                    " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &system) != 2) {
        return 0;
    }
    return static_cast<double>(user + system) * kMsPerClockTick;
}

// A Linux thread's time on a processor and waiting for one, from its schedstat (nanoseconds
// there, finer than the clock ticks of stat); zeros when unknown.
struct RunAndWait {
    double runMs = 0;
    double waitMs = 0;
};

RunAndWait LinuxThreadSchedule(int pid) {
    RunAndWait times;
    if (pid <= 0) {
        return times;
    }
    unsigned long long run = 0, wait = 0;
    if (std::sscanf(ReadProcFile(std::to_string(pid) + "\\schedstat").c_str(), "%llu %llu", &run,
                    &wait) == 2) {
        times.runMs = static_cast<double>(run) / 1e6;
        times.waitMs = static_cast<double>(wait) / 1e6;
    }
    return times;
}

// Processor time of the three processes a key passes through; with the key log, also the
// server's and the Wine server's main threads' run and wait times.
struct CpuSample {
    double server = 0;
    double client = 0;
    double wineServer = 0;
    RunAndWait serverThread;
    RunAndWait wineServerThread;
};

class CpuMeter {
  public:
    CpuMeter()
        : m_serverPid(FindLinuxProcess({kServerProgramName})),
          m_wineServerPid(FindLinuxProcess({"wineserver", "wineserver64"})) {}
    // The Wine server works for the reads of /proc too: it is read last before a key and
    // first after it.
    CpuSample Before() const {
        CpuSample sample;
        if (m_schedule) {
            sample.serverThread = LinuxThreadSchedule(m_serverPid);
        }
        sample.server = LinuxProcessCpuMs(m_serverPid);
        sample.client = OwnCpuMs();
        sample.wineServer = LinuxProcessCpuMs(m_wineServerPid);
        if (m_schedule) {
            sample.wineServerThread = LinuxThreadSchedule(m_wineServerPid);
        }
        return sample;
    }
    CpuSample After() const {
        CpuSample sample;
        if (m_schedule) {
            sample.wineServerThread = LinuxThreadSchedule(m_wineServerPid);
        }
        sample.wineServer = LinuxProcessCpuMs(m_wineServerPid);
        sample.client = OwnCpuMs();
        sample.server = LinuxProcessCpuMs(m_serverPid);
        if (m_schedule) {
            sample.serverThread = LinuxThreadSchedule(m_serverPid);
        }
        return sample;
    }
    void ReadSchedule() { m_schedule = true; }
    bool HasServer() const { return m_serverPid > 0; }
    bool HasWineServer() const { return m_wineServerPid > 0; }

  private:
    int m_serverPid;
    int m_wineServerPid;
    bool m_schedule = false;
};

// The exchange file through the profile functions, one call per value, as the text service
// reads "Emit" and "str" after a key and writes "Emit" and "RetVal" back.
class ExchangeFileAccess {
  public:
    explicit ExchangeFileAccess(std::string path) : m_path(std::move(path)) {}
    int ReadInt(const char* key, int fallback) const {
        return static_cast<int>(
            GetPrivateProfileIntA(kExchangeSection, key, fallback, m_path.c_str()));
    }
    std::string ReadText(const char* key) const {
        char buffer[kStrBufferSize] = {};
        GetPrivateProfileStringA(kExchangeSection, key, "", buffer, kStrBufferSize, m_path.c_str());
        return buffer;
    }
    void Write(const char* key, const char* value) const {
        WritePrivateProfileStringA(kExchangeSection, key, value, m_path.c_str());
    }

  private:
    std::string m_path;
};

// The text service's side of a key: its filter and send plan, with their outside world.
class TextServiceSide : public KeyFilterHost, public ServerKeyHost {
  public:
    TextServiceSide(HWND bar, const std::string& exchangePath)
        : m_bar(bar), m_file(exchangePath), m_snapshot(exchangePath.c_str()) {}

    void Key(UINT vk) {
        const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        const uint32_t down = 1 | (scan << 16);
        const uint32_t up = down | (3u << 30);
        Stroke(vk, down, true);
        Stroke(vk, up, false);
    }
    int PendingLength() { return m_file.ReadInt(kImeKeyEnlen, 0); }

    // As the service: the filter and the plan read the section once per phase.
    int ReadInputMode() override { return m_snapshot.Int(kImeKeyInputMode, kInputModeChinese); }
    int ReadPendingLength() override { return m_snapshot.Int(kImeKeyEnlen, 0); }
    bool AskServerToEat(bool isTest, uint32_t vk, uint32_t keyData) override {
        m_snapshot.Forget();
        return SendMessageW(m_bar, isTest ? WM_SRV_TESTKEY : WM_SRV_SINKKEY, vk, keyData) != 0;
    }
    void PostToggleInputMode() override {}
    void ForwardBackspace(uint32_t vk, uint32_t keyData) override { Forward(true, vk, keyData); }
    void ForwardModifier(uint32_t vk, uint32_t keyData, bool isKeyDown) override {
        Forward(isKeyDown, vk, keyData);
    }
    void InjectToneVowel() override {}

  private:
    // The framework's test phase, then the event phase for a key the test ate; the event
    // phase and the send plan take the values the test phase read, as in the service.
    void Stroke(UINT vk, uint32_t keyData, bool isKeyDown) {
        KeyStroke key{vk, keyData, isKeyDown, true};
        m_snapshot.Forget();
        if (FilterKey(key, m_state, *this) == KeyFilterResult::Pass) {
            return;
        }
        key.isTest = false;
        const KeyFilterResult result = FilterKey(key, m_state, *this);
        if (!isKeyDown || result == KeyFilterResult::Forward) {
            Forward(isKeyDown, vk, keyData);
        }
        m_snapshot.Forget();
    }
    void Forward(bool isKeyDown, uint32_t vk, uint32_t keyData) {
        char className[64] = {};  // the service checks its cached window at every key
        if (!IsWindow(m_bar) || GetClassNameA(m_bar, className, sizeof className) == 0) {
            return;
        }
        ServerKeyInput key;
        key.isKeyDown = isKeyDown;
        key.vk = vk;
        key.keyData = keyData;
        const ServerKeyPlan plan = PlanServerKey(key, m_lastVirtualKey, *this);
        m_snapshot.Forget();
        if (plan.message != ServerMessage::KeyDown && plan.message != ServerMessage::KeyUp) {
            return;
        }
        SendMessageW(m_bar, plan.message == ServerMessage::KeyDown ? WM_SRV_KEYDOWN : WM_SRV_KEYUP,
                     vk, static_cast<LPARAM>(keyData));
        if (m_file.ReadInt(kImeKeyEmit, 0) != 0) {
            m_text = m_file.ReadText(kImeKeyStr);
            m_file.Write(kImeKeyEmit, "0");
            m_file.Write(kImeKeyRetVal, "0");
        }
    }

    HWND m_bar;
    ExchangeFileAccess m_file;
    ExchangeSnapshot m_snapshot;
    KeyFilterState m_state;
    uint32_t m_lastVirtualKey = 0;
    std::string m_text;
};

struct KeyFigures {
    explicit KeyFigures(const char* kind) : name(kind) {}
    const char* name;
    std::vector<double> times;
    CpuSample cpu;

    void Add(double time, const CpuSample& before, const CpuSample& after) {
        times.push_back(time);
        cpu.server += after.server - before.server;
        cpu.client += after.client - before.client;
        cpu.wineServer += after.wineServer - before.wineServer;
    }
};

struct Figures {
    KeyFigures letters{"letter"};
    KeyFigures commits{"commit"};
    // The first letter of each key string, right after the last one's commit: it also meets
    // what the commit left for later (the learning of the phrase).
    KeyFigures firstLetters{"first"};
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void PrintLine(const char* name, const KeyFigures& figures, const CpuMeter& meter) {
    const std::vector<double>& values = figures.times;
    if (values.empty()) {
        std::printf("%-8s no keys\n", name);
        return;
    }
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    const double count = static_cast<double>(values.size());
    std::printf("%-8s %6zu keys  median %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  mean %7.2f ms\n",
                name, values.size(), Percentile(values, 0.5), Percentile(values, 0.9),
                Percentile(values, 0.99), sum / count);
    std::printf("%-8s processor time per key: text service side %.2f ms", name,
                figures.cpu.client / count);
    if (meter.HasServer()) {
        std::printf(", server %.2f ms", figures.cpu.server / count);
    }
    if (meter.HasWineServer()) {
        std::printf(", Wine server %.2f ms", figures.cpu.wineServer / count);
    }
    std::printf("\n");
}

bool g_marks = false;
// Where each timed key is written when asked for, else null.
FILE* g_keyLog = nullptr;
int g_stringNumber = 0;

void OpenKeyLog() {
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ZLT_SERVER_BENCH_KEYLOG", path, sizeof path) > 0) {
        g_keyLog = std::fopen(path, "w");
    }
}

void LogKey(const char* kind,
            int place,
            double time,
            const CpuSample& before,
            const CpuSample& after) {
    if (g_keyLog != nullptr) {
        std::fprintf(g_keyLog, "%s %d %d %.3f %.3f %.3f %.3f %.3f\n", kind, g_stringNumber, place,
                     time, after.serverThread.runMs - before.serverThread.runMs,
                     after.serverThread.waitMs - before.serverThread.waitMs,
                     after.wineServerThread.runMs - before.wineServerThread.runMs,
                     after.wineServerThread.waitMs - before.wineServerThread.waitMs);
    }
}

// One key, timed, counted in `figures` (and in `alsoIn` when given); marked by a debug string
// in a counting run.
void TimedKey(TextServiceSide& side,
              UINT vk,
              const char* kind,
              const Clock& clock,
              const CpuMeter& meter,
              KeyFigures& figures,
              int place,
              KeyFigures* alsoIn = nullptr) {
    if (g_marks) {
        OutputDebugStringA(kind);
    }
    const CpuSample before = meter.Before();
    const double start = clock.NowMs();
    side.Key(vk);
    const double time = clock.NowMs() - start;
    const CpuSample after = meter.After();
    figures.Add(time, before, after);
    LogKey(figures.name, place, time, before, after);
    if (alsoIn != nullptr) {
        alsoIn->Add(time, before, after);
    }
}

void TypeString(TextServiceSide& side,
                const std::string& keys,
                const Clock& clock,
                const CpuMeter& meter,
                Figures& figures) {
    int place = 0;
    for (char key : keys) {
        if (key < 'a' || key > 'z') {
            continue;
        }
        TimedKey(side, static_cast<UINT>(key - 'a' + 'A'), "zltbench letter {", clock, meter,
                 figures.letters, place, place == 0 ? &figures.firstLetters : nullptr);
        ++place;
    }
    for (int i = 0; i < kCommitsPerStringLimit && side.PendingLength() != 0; ++i) {
        TimedKey(side, VK_SPACE, "zltbench commit {", clock, meter, figures.commits, place + i);
    }
    ++g_stringNumber;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where the server keeps the exchange file: the user's own server folder, else (no such
// folder) beside the program.
std::string ExchangePathFor(const std::string& program) {
    std::string vendor;
    const std::string folder =
        UserVendorFolder(vendor) ? ServerFolderIn(vendor) : FolderOf(program);
    return folder + kExchangeFileName;
}

// A running server: its process and its bar.
struct ServerProcess {
    PROCESS_INFORMATION process = {};
    HWND bar = nullptr;
};

bool LaunchServer(const std::string& program, ServerProcess& server) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string command = "\"" + program + "\"";
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          FolderOf(program).c_str(), &startup, &server.process) != 0;
}

// Waits, polling every `pollMs`, until the server's bar is there and, when `visible`, shown;
// false when the server ended or the bar did not come in time.
bool WaitForBar(ServerProcess& server, bool visible, DWORD pollMs) {
    for (DWORD waited = 0; waited < kStartTimeoutMs; waited += pollMs) {
        server.bar = FindWindowA(kServerWindowClass, nullptr);
        if (server.bar != nullptr && (!visible || IsWindowVisible(server.bar))) {
            return true;
        }
        if (WaitForSingleObject(server.process.hProcess, pollMs) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return false;
}

// True when the bar's thread answered a message: it is past its start and reads messages.
bool BarAnswers(HWND bar) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(bar, WM_NULL, 0, 0, SMTO_NORMAL, kStartTimeoutMs, &result) != 0;
}

// Asks the server to end, as the session's end does, and waits for it; ends it by force
// when it does not.
void EndServer(ServerProcess& server) {
    if (server.bar != nullptr) {
        PostMessageW(server.bar, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(server.process.hProcess, kEndTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(server.process.hProcess, 0);
        WaitForSingleObject(server.process.hProcess, kEndTimeoutMs);
    }
    CloseHandle(server.process.hThread);
    CloseHandle(server.process.hProcess);
    server = {};
}

// From launching the server to its bar shown and answering, and to its answer to a first
// letter sent then, per start.
struct StartFigures {
    std::vector<double> barShown;
    std::vector<double> firstKey;
};

// One start of the server, timed; the server runs on.
bool TimedStart(const std::string& program,
                const Clock& clock,
                ServerProcess& server,
                StartFigures& figures) {
    const double launched = clock.NowMs();
    if (!LaunchServer(program, server)) {
        return false;
    }
    if (!WaitForBar(server, true, kStartPollMs) || !BarAnswers(server.bar)) {
        return false;
    }
    figures.barShown.push_back(clock.NowMs() - launched);
    TextServiceSide side(server.bar, ExchangePathFor(program));
    side.Key('N');
    figures.firstKey.push_back(clock.NowMs() - launched);
    return true;
}

void PrintStartLine(const char* name, const std::vector<double>& values) {
    std::printf("start to %-10s %2zu starts  median %7.1f ms  min %7.1f ms  max %7.1f ms\n", name,
                values.size(), Percentile(values, 0.5),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

// Starts the server `starts` times in this session (one server at a time: each timed start
// but the last is ended cleanly before the next) and prints the times; the last start's
// server is left running in `server`.
bool TimeStarts(const std::string& program, int starts, ServerProcess& server) {
    const Clock clock;
    StartFigures figures;
    for (int start = 0; start < starts; ++start) {
        if (start > 0) {
            EndServer(server);
        }
        if (!TimedStart(program, clock, server, figures)) {
            return false;
        }
    }
    PrintStartLine("bar shown", figures.barShown);
    PrintStartLine("first key", figures.firstKey);
    return true;
}

// ---- launch mode: alternating starts of one or two server programs ----

// Removes a folder and everything below it; true when it is gone.
bool RemoveFolderTree(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + name;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveFolderTree(path + "\\");
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    return RemoveDirectoryA(folder.c_str()) ||
           GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The user's own vendor folder (...\Zelta\ZeltaIME\), which a first start finds missing.
std::string UserFolderToRemove() {
    std::string vendor;
    return UserVendorFolder(vendor) ? vendor : std::string();
}

// The launch figures of one program: first starts (no user folder) and common ones.
struct LaunchFigures {
    StartFigures first;
    StartFigures common;
};

// One timed start and a clean end; false when the server did not come.
bool TimedLaunch(const std::string& program, const Clock& clock, StartFigures& figures) {
    ServerProcess server;
    const bool started = TimedStart(program, clock, server, figures);
    if (server.process.hProcess != nullptr) {
        EndServer(server);
    }
    return started;
}

// Each round starts every program twice, first without the user's folder and then with the
// folder that start left; the order of the programs turns round every round, so that neither
// always follows the other. One untimed start of each comes first (file cache, desktop).
int RunLaunchMode(int rounds, const std::vector<std::string>& programs) {
    // The desktop a person's session always has: Wine starts it with the first window of the
    // session and ends it with the last, which would be timed in the first start otherwise.
    HWND keeper =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    const std::string userFolder = UserFolderToRemove();
    if (userFolder.empty()) {
        std::fprintf(stderr, "zltserverbench: no user folder\n");
        return 1;
    }
    const Clock clock;
    std::vector<LaunchFigures> figures(programs.size());
    StartFigures untimed;
    for (const std::string& program : programs) {
        if (!TimedLaunch(program, clock, untimed)) {
            std::fprintf(stderr, "zltserverbench: %s did not start\n", program.c_str());
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t n = 0; n < programs.size(); ++n) {
            const size_t which = round % 2 == 0 ? n : programs.size() - 1 - n;
            RemoveFolderTree(userFolder);
            if (!TimedLaunch(programs[which], clock, figures[which].first) ||
                !TimedLaunch(programs[which], clock, figures[which].common)) {
                std::fprintf(stderr, "zltserverbench: %s did not start\n", programs[which].c_str());
                return 1;
            }
        }
    }
    for (size_t which = 0; which < programs.size(); ++which) {
        std::printf("== %c: %s\n", static_cast<char>('A' + which), programs[which].c_str());
        std::printf("first start (no user folder)\n");
        PrintStartLine("bar shown", figures[which].first.barShown);
        PrintStartLine("first key", figures[which].first.firstKey);
        std::printf("common start\n");
        PrintStartLine("bar shown", figures[which].common.barShown);
        PrintStartLine("first key", figures[which].common.firstKey);
    }
    DestroyWindow(keeper);
    return 0;
}

int StartsToTime() {
    char value[16] = {};
    if (GetEnvironmentVariableA("ZLT_SERVER_BENCH_STARTS", value, sizeof value) == 0) {
        return kDefaultTimedStarts;
    }
    return std::max(0, std::atoi(value));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--launch") {
        return RunLaunchMode(std::max(1, std::atoi(argv[2])),
                             std::vector<std::string>(argv + 3, argv + argc));
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: zltserverbench <ZLTd.exe> <key list> [rounds [marks]]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    const bool marks = argc > 4 && std::string(argv[4]) == "marks";
    std::vector<std::string> inputs;
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            inputs.push_back(line);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "zltserverbench: no key strings in %s\n", argv[2]);
        return 2;
    }

    // A run that counts requests per key times no starts: they would only lengthen its trace.
    const int starts = marks ? 0 : StartsToTime();
    ServerProcess server;
    const bool started = starts > 0
                             ? TimeStarts(program, starts, server)
                             : LaunchServer(program, server) && WaitForBar(server, false, kPollMs);
    int status = 0;
    if (!started) {
        std::fprintf(stderr, "zltserverbench: the server's bar did not come\n");
        status = 1;
    } else {
        const Clock clock;
        CpuMeter meter;
        TextServiceSide side(server.bar, ExchangePathFor(program));
        Figures warmUp;
        TypeString(side, "nihao", clock, meter, warmUp);  // the dictionaries are loaded by now
        g_marks = marks;
        OpenKeyLog();
        if (g_keyLog != nullptr) {
            meter.ReadSchedule();
        }
        Figures figures;
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& keys : inputs) {
                TypeString(side, keys, clock, meter, figures);
            }
        }
        if (marks) {
            OutputDebugStringA("zltbench done");
        }
        if (g_keyLog != nullptr) {
            std::fclose(g_keyLog);
        }
        PrintLine("letters", figures.letters, meter);
        PrintLine("commits", figures.commits, meter);
        PrintLine("first", figures.firstLetters, meter);
    }
    if (server.process.hProcess != nullptr) {
        EndServer(server);
    }
    return status;
}
