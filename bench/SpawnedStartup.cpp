#include "SpawnedStartup.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

extern char** environ;

namespace {

constexpr double kNanosPerMs = 1e6;
constexpr size_t kAnswerBytes = 128;

struct ChildTimes {
    int64_t mainEntry = 0;
    int64_t firstConversion = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads what the child writes until it closes its end; at most kAnswerBytes are kept.
std::string ReadAnswer(int fd) {
    std::string answer;
    char chunk[kAnswerBytes];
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
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    pid_t child = 0;
    spawnedAt = MonotonicNanos();
    const int spawnError =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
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
    if (std::sscanf(answer.c_str(), "%" SCNd64 " %" SCNd64, &times.mainEntry,
                    &times.firstConversion) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " in its start-up mode gave no times: " + answer;
        return false;
    }
    return true;
}

}  // namespace

int64_t MonotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void PrintStartupChildTimes(int64_t mainEntryNanos, int64_t firstConversionNanos) {
    std::printf("%" PRId64 " %" PRId64 "\n", mainEntryNanos, firstConversionNanos);
    std::fflush(stdout);
}

bool MeasureSpawnedStartup(const std::string& program,
                           const std::vector<std::string>& arguments,
                           int runs,
                           SpawnedStartupFigures& figures,
                           std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<double> totals;
    std::vector<double> beforeMain;
    for (int run = 0; run < runs; ++run) {
        int64_t spawnedAt = 0;
        ChildTimes times;
        if (!SpawnOnce(program, argv, spawnedAt, times, error)) {
            return false;
        }
        totals.push_back(static_cast<double>(times.firstConversion - spawnedAt) / kNanosPerMs);
        beforeMain.push_back(static_cast<double>(times.mainEntry - spawnedAt) / kNanosPerMs);
    }
    if (totals.empty()) {
        error = "no runs";
        return false;
    }
    figures.runs = static_cast<int>(totals.size());
    figures.medianMs = Median(totals);
    figures.leastMs = *std::min_element(totals.begin(), totals.end());
    figures.medianBeforeMainMs = Median(beforeMain);
    return true;
}
