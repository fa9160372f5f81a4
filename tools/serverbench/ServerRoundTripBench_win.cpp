// zltserverbench: starts the real server program (ZLTd.exe, beside its data) and types a list
// of key strings to it the way the text service does: for each key the filter's reads of the
// exchange file (on the test and on the real key event), the reset of "Emit" and "RetVal",
// the synchronous key message, the read of "Emit" and, when set, of "str"; then the same for
// the key's release. Each string is typed letter by letter and committed with Space (again
// while keys remain). Prints the round trip of a letter and of a commit: median, 90th and
// 99th percentile and mean, in milliseconds. With "marks" as the fourth argument each timed key
// is preceded by a debug string ("zltbench letter {", "zltbench commit {") and the last one
// followed by "zltbench done", so that scripts/server-requests can count what the server asks
// of the system per key in a Wine relay trace.
// Usage: zltserverbench <server program> <key list file> [rounds [marks]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ServerProtocol.h"

namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kPollMs = 20;
constexpr int kCommitsPerStringLimit = 30;
constexpr int kStrBufferSize = 4096;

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

// The text service's side of one key, against the exchange file and the bar window.
class TextServiceSide {
  public:
    TextServiceSide(HWND bar, std::string exchangePath)
        : m_bar(bar), m_path(std::move(exchangePath)) {}

    void Key(UINT vk) {
        const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        const LPARAM down = static_cast<LPARAM>(1 | (scan << 16));
        const LPARAM up = static_cast<LPARAM>(down | (3u << 30));
        Send(WM_SRV_KEYDOWN, vk, down);
        Send(WM_SRV_KEYUP, vk, up);
    }
    int PendingLength() const { return ReadInt(kImeKeyEnlen); }
    const std::string& LastText() const { return m_text; }

  private:
    void Send(UINT message, UINT vk, LPARAM keyData) {
        // The filter reads the mode and the pending length on the test and on the event.
        for (int pass = 0; pass < 2; ++pass) {
            ReadInt(kImeKeyInputMode);
            ReadInt(kImeKeyEnlen);
        }
        Write(kImeKeyEmit, "0");
        Write(kImeKeyRetVal, "0");
        SendMessageW(m_bar, message, vk, keyData);
        if (ReadInt(kImeKeyEmit) != 0) {
            char buffer[kStrBufferSize];
            GetPrivateProfileStringA(kExchangeSection, kImeKeyStr, "", buffer, sizeof buffer,
                                     m_path.c_str());
            m_text = buffer;
        }
    }
    int ReadInt(const char* key) const {
        return static_cast<int>(GetPrivateProfileIntA(kExchangeSection, key, 0, m_path.c_str()));
    }
    void Write(const char* key, const char* value) const {
        WritePrivateProfileStringA(kExchangeSection, key, value, m_path.c_str());
    }

    HWND m_bar;
    std::string m_path;
    std::string m_text;
};

struct Figures {
    std::vector<double> letters;
    std::vector<double> commits;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void PrintLine(const char* name, const std::vector<double>& values) {
    if (values.empty()) {
        std::printf("%-8s no keys\n", name);
        return;
    }
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    std::printf("%-8s %6zu keys  median %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  mean %7.2f ms\n",
                name, values.size(), Percentile(values, 0.5), Percentile(values, 0.9),
                Percentile(values, 0.99), sum / static_cast<double>(values.size()));
}

bool g_marks = false;

// One key, timed; marked by a debug string in a counting run.
void TimedKey(TextServiceSide& side, UINT vk, const char* kind, const Clock& clock,
              std::vector<double>& times) {
    if (g_marks) {
        OutputDebugStringA(kind);
    }
    const double start = clock.NowMs();
    side.Key(vk);
    times.push_back(clock.NowMs() - start);
}

void TypeString(TextServiceSide& side, const std::string& keys, const Clock& clock,
                Figures& figures) {
    for (char key : keys) {
        if (key < 'a' || key > 'z') {
            continue;
        }
        TimedKey(side, static_cast<UINT>(key - 'a' + 'A'), "zltbench letter {", clock,
                 figures.letters);
    }
    for (int i = 0; i < kCommitsPerStringLimit && side.PendingLength() != 0; ++i) {
        TimedKey(side, VK_SPACE, "zltbench commit {", clock, figures.commits);
    }
}

HWND WaitForBar(const PROCESS_INFORMATION& process) {
    for (DWORD waited = 0; waited < kStartTimeoutMs; waited += kPollMs) {
        if (HWND bar = FindWindowA(kServerWindowClass, nullptr)) {
            return bar;
        }
        if (WaitForSingleObject(process.hProcess, kPollMs) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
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

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + program + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        FolderOf(program).c_str(), &startup, &process)) {
        std::fprintf(stderr, "zltserverbench: cannot start %s\n", program.c_str());
        return 1;
    }
    const HWND bar = WaitForBar(process);
    int status = 0;
    if (bar == nullptr) {
        std::fprintf(stderr, "zltserverbench: the server's bar did not come\n");
        status = 1;
    } else {
        const Clock clock;
        TextServiceSide side(bar, FolderOf(program) + kExchangeFileName);
        Figures warmUp;
        TypeString(side, "nihao", clock, warmUp);  // the dictionaries are loaded by now
        g_marks = marks;
        Figures figures;
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& keys : inputs) {
                TypeString(side, keys, clock, figures);
            }
        }
        if (marks) {
            OutputDebugStringA("zltbench done");
        }
        PrintLine("letters", figures.letters);
        PrintLine("commits", figures.commits);
        PostMessageW(bar, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 0);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}
