// Start-up measured from process start: the bench reads the monotonic clock just before it
// starts a copy of itself in a start-up-only mode, and that copy prints the same clock at the
// entry of main and right after its first conversion. So the figure holds what a time taken
// inside main cannot see: the program's loading, its libraries and static initialisation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The argument that starts a program in its start-up-only mode.
inline constexpr const char* kStartupChildOption = "--startup-child";

// The monotonic clock in nanoseconds.
int64_t MonotonicNanos();

// Start-up-only mode: prints the two times for the spawning bench on standard output.
void PrintStartupChildTimes(int64_t mainEntryNanos, int64_t firstConversionNanos);

struct SpawnedStartupFigures {
    int runs = 0;         // runs whose child answered
    double medianMs = 0;  // process start to the end of the first conversion
    double leastMs = 0;
    double medianBeforeMainMs = 0;  // process start to the entry of main
};

// Spawns `program` with `arguments` (kStartupChildOption among them) `runs` times, one after
// the other; false with the reason when a run cannot be started or does not answer.
bool MeasureSpawnedStartup(const std::string& program,
                           const std::vector<std::string>& arguments,
                           int runs,
                           SpawnedStartupFigures& figures,
                           std::string& error);
