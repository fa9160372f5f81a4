// Start-up measured from process start: the bench reads the monotonic clock just before it
// starts a copy of itself in a start-up-only mode, and that copy prints the same clock at the
// entry of main and right after its first conversion, and its processor time by then. So the
// figure holds what a time taken inside main cannot see: the program's loading, its libraries
// and static initialisation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The argument that starts a program in its start-up-only mode.
inline constexpr const char* kStartupChildOption = "--startup-child";

// The monotonic clock in nanoseconds.
int64_t MonotonicNanos();

// Start-up-only mode: prints the two times and the processor time of the whole process (all
// its threads) so far, for the spawning bench on standard output.
void PrintStartupChildTimes(int64_t mainEntryNanos, int64_t firstConversionNanos);

struct SpawnedStartupFigures {
    int runs = 0;         // runs whose child answered
    double medianMs = 0;  // process start to the end of the first conversion
    double leastMs = 0;
    double medianBeforeMainMs = 0;  // process start to the entry of main
    double medianCpuMs = 0;         // the child's processor time to the end of that conversion
};

// Spawns `program` with `arguments` (kStartupChildOption among them) `runs` times, one after
// the other; false with the reason when a run cannot be started or does not answer.
bool MeasureSpawnedStartup(const std::string& program,
                           const std::vector<std::string>& arguments,
                           int runs,
                           SpawnedStartupFigures& figures,
                           std::string& error);

// The two start-ups a user meets, on a temporary copy of a data folder (its files linked, its
// check record left out) with a user folder of its own beside it: the common start, with the
// check record a start before wrote into the user folder, and a first start, with no record
// anywhere (removed before each such run, which checks the files in full and writes it). The
// two kinds of start alternate.
struct OwnFolderStartupFigures {
    SpawnedStartupFigures withRecord;
    SpawnedStartupFigures withoutRecord;
};

// Spawns `program` with "-d DATA -u USER" and kStartupChildOption, `runs` times for each of
// the two; false with the reason when the folders cannot be made or a run fails.
bool MeasureOwnFolderStartups(const std::string& program,
                              const std::string& dataFolder,
                              int runs,
                              OwnFolderStartupFigures& figures,
                              std::string& error);
