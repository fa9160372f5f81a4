/*
 * Times a program's start-up from outside. The parent reads the monotonic clock, spawns a copy of
 * the program with its standard output on a pipe, and parses the three nanosecond counts the copy
 * prints through PrintStartupChildTimes. StartupSamples turns each run into milliseconds measured
 * from the spawn, then sums the runs into medians and a minimum. MeasureSpawnedStartup repeats one
 * kind of start, while MeasureOwnFolderStartups builds throwaway folders with StartupFolders and
 * alternates starts with and without the user's check record.
 */
#include "SpawnedStartup.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace {

constexpr double kNanosPerMs = 1e6;
constexpr size_t kAnswerBytes = 128;

struct ChildTimes {
    int64_t mainEntry = 0;
    int64_t firstConversion = 0;
    int64_t cpu = 0;
};

// Sorts a copy and returns the upper middle value for an even count (4 values give index 2); it is
// only called on non-empty vectors.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads what the child writes until it closes its end; at most kAnswerBytes are kept.
std::string ReadAnswer(int fd) {
    std::string answer;
    char chunk[kAnswerBytes];
    // A read returns 0 only once every write end is closed, so the parent's own end must be closed
    // first. Reading goes on past the kept limit, so a child that writes more never blocks on a
    // full pipe.
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0) {
            break;
        }
        if (answer.size() < kAnswerBytes) {
            answer.append(chunk, static_cast<size_t>(got));
        }
    }
    return answer;
}

// One run: the clock before the spawn and the child's two times; false with the reason.
bool SpawnOnce(const std::string& program,
               std::vector<char*>& argv,
               int64_t& spawnedAt,
               ChildTimes& times,
               std::string& error) {
    int channel[2];
    if (pipe(channel) != 0) {
        error = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output and both original descriptors are
    // closed, leaving stdout as the only writer.
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    pid_t child = 0;
    // The clock is read just before posix_spawn, so the spawn itself counts toward the child's
    // times.
    spawnedAt = MonotonicNanos();
    const int spawnError =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end is what lets ReadAnswer see end of file once the child exits.
    close(channel[1]);
    if (spawnError != 0) {
        close(channel[0]);
        error = program + ": cannot be started";
        return false;
    }
    const std::string answer = ReadAnswer(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A run counts only when exactly three integers were read and the child exited normally with
    // status 0.
    if (std::sscanf(answer.c_str(), "%" SCNd64 " %" SCNd64 " %" SCNd64, &times.mainEntry,
                    &times.firstConversion, &times.cpu) != 3 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " in its start-up mode gave no times: " + answer;
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Whole seconds are scaled to nanoseconds and the nanosecond part is added: 2 s and 5 ns give
// 2000000005.
int64_t ClockNanos(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

int64_t MonotonicNanos() {
    return ClockNanos(CLOCK_MONOTONIC);
}

// Prints the counts in the order SpawnOnce parses them, then flushes because stdout on a pipe is
// block-buffered.
void PrintStartupChildTimes(int64_t mainEntryNanos, int64_t firstConversionNanos) {
    std::printf("%" PRId64 " %" PRId64 " %" PRId64 "\n", mainEntryNanos, firstConversionNanos,
                ClockNanos(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(stdout);
}

namespace {

// The runs of one kind of start, summed up into its figures.
class StartupSamples {
  public:
    // One run of `program` with `arguments`; false with the reason when it fails.
    bool Run(const std::string& program,
             const std::vector<std::string>& arguments,
             std::string& error) {
        // posix_spawn needs a null-terminated array of mutable pointers. These point into
        // `program` and `arguments`, which outlive the spawn, and the program path also serves as
        // argv[0].
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        int64_t spawnedAt = 0;
        ChildTimes times;
        if (!SpawnOnce(program, argv, spawnedAt, times, error)) {
            return false;
        }
        // Both readings come from the system-wide monotonic clock, so they compare across
        // processes: spawnedAt 1000000000 and firstConversion 1045500000 give 45.5 ms.
        m_totals.push_back(static_cast<double>(times.firstConversion - spawnedAt) / kNanosPerMs);
        m_beforeMain.push_back(static_cast<double>(times.mainEntry - spawnedAt) / kNanosPerMs);
        m_cpu.push_back(static_cast<double>(times.cpu) / kNanosPerMs);
        return true;
    }

    bool Sum(SpawnedStartupFigures& figures, std::string& error) const {
        if (m_totals.empty()) {
            error = "no runs";
            return false;
        }
        // The three vectors grow together in Run, so the emptiness check above covers all three
        // Median calls.
        figures.runs = static_cast<int>(m_totals.size());
        figures.medianMs = Median(m_totals);
        figures.leastMs = *std::min_element(m_totals.begin(), m_totals.end());
        figures.medianBeforeMainMs = Median(m_beforeMain);
        figures.medianCpuMs = Median(m_cpu);
        return true;
    }

  private:
    std::vector<double> m_totals;
    std::vector<double> m_beforeMain;
    std::vector<double> m_cpu;
};

}  // namespace

bool MeasureSpawnedStartup(const std::string& program,
                           const std::vector<std::string>& arguments,
                           int runs,
                           SpawnedStartupFigures& figures,
                           std::string& error) {
    StartupSamples samples;
    // Zero or fewer runs leave no samples, so Sum reports "no runs"; the first failing run stops
    // the loop.
    for (int run = 0; run < runs; ++run) {
        if (!samples.Run(program, arguments, error)) {
            return false;
        }
    }
    return samples.Sum(figures, error);
}

namespace {

constexpr const char* kCheckRecordName = "cizucheck.bin";

// A fresh folder under the system's temporary folder holding "data" (a link to each file of
// the data folder but its check record) and an empty "user"; removed with everything in it.
class StartupFolders {
  public:
    StartupFolders(const std::string& dataFolder, std::string& error) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "zltstartup-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary folder";
            return;
        }
        m_root = pattern;
        std::error_code failed;
        fs::create_directory(m_root / "data", failed);
        fs::create_directory(m_root / "user", failed);
        // The check record is left out so that no start finds one in the data folder. Absolute
        // link targets stay valid from inside the temporary folder.
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, failed)) {
            if (entry.path().filename() != kCheckRecordName) {
                fs::create_symlink(fs::absolute(entry.path()),
                                   m_root / "data" / entry.path().filename(), failed);
            }
        }
        if (failed) {
            error = "cannot link the data files: " + failed.message();
            return;
        }
        m_ready = true;
    }
    // Removes the whole tree whenever the temporary folder was made, even if linking failed
    // afterwards.
    ~StartupFolders() {
        std::error_code ignored;
        if (!m_root.empty()) {
            std::filesystem::remove_all(m_root, ignored);
        }
    }
    StartupFolders(const StartupFolders&) = delete;
    StartupFolders& operator=(const StartupFolders&) = delete;

    bool Ready() const { return m_ready; }
    std::string Data() const { return (m_root / "data").string() + "/"; }
    std::string User() const { return (m_root / "user").string() + "/"; }
    void RemoveUserRecord() const {
        std::error_code ignored;
        std::filesystem::remove(m_root / "user" / kCheckRecordName, ignored);
    }

  private:
    std::filesystem::path m_root;
    bool m_ready = false;
};

}  // namespace

bool MeasureOwnFolderStartups(const std::string& program,
                              const std::string& dataFolder,
                              int runs,
                              OwnFolderStartupFigures& figures,
                              std::string& error) {
    const StartupFolders folders(dataFolder, error);
    if (!folders.Ready()) {
        return false;
    }
    const std::vector<std::string> arguments = {"-d", folders.Data(), "-u", folders.User(),
                                                kStartupChildOption};
    // The first start copies the phrase files into the user folder and writes their record;
    // then the two kinds alternate (each start without a record writes it again).
    StartupSamples first;
    StartupSamples withRecord;
    StartupSamples withoutRecord;
    // This first run only seeds the user folder and its record; its samples are never summed.
    if (!first.Run(program, arguments, error)) {
        return false;
    }
    for (int run = 0; run < runs; ++run) {
        if (!withRecord.Run(program, arguments, error)) {
            return false;
        }
        // Removing the record between the two runs of each pair is what makes the second run a
        // first start.
        folders.RemoveUserRecord();
        if (!withoutRecord.Run(program, arguments, error)) {
            return false;
        }
    }
    // When withRecord cannot be summed, && skips the second sum and `error` keeps the first
    // reason.
    return withRecord.Sum(figures.withRecord, error) &&
           withoutRecord.Sum(figures.withoutRecord, error);
}
