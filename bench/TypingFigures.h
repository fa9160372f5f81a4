// The side-by-side typing figures: the same word list and long inputs typed key by key into a
// fresh input, through this engine or through a peer engine, each program printing the same
// named figures so that scripts/bench can set the two beside each other. A key's time is
// processor time of the typing thread (a loaded machine moves wall time far more).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the figures drive: one engine behind three steps.
class TypingEngine {
  public:
    virtual ~TypingEngine() = default;
    // A fresh input starts (the last one was ended).
    virtual void StartInput() = 0;
    // The keys typed so far in this input (each call one key longer).
    virtual void TypeKeys(const std::string& keys) = 0;
    // Reads the texts of the first `count` candidates of the keys typed last.
    virtual void ReadCandidates(int count) = 0;
};

// The letter-only lines of a list ('#' starts a comment line).
std::vector<std::string> ReadTypingList(const std::string& path);

struct TypingFigures {
    double wordMedianUs = 0;            // a word's keys and the reading of its candidates
    double wordSlowestKeyMedianUs = 0;  // the slowest key of each word, median
    double longSlowestKeyP90Us = 0;     // the slowest key of each long input, 90th percentile
    double longSlowestKeyMaxUs = 0;
    size_t words = 0;
    size_t longInputs = 0;
};

// Candidates read at the end of each word.
inline constexpr int kCandidatesReadPerWord = 5;

TypingFigures MeasureTyping(TypingEngine& engine,
                            const std::vector<std::string>& words,
                            const std::vector<std::string>& longInputs);

// The value at `percent` of the sorted values (0 when there are none).
double Percentile(std::vector<double> values, int percent);

// Processor time of the calling thread in microseconds.
double ThreadCpuMicros();
// The process's peak resident memory in MB.
double PeakResidentMb();

// Prints the figures as "figure NAME VALUE" lines, the form scripts/bench reads.
void PrintTypingFigures(const TypingFigures& figures);
void PrintFigure(const char* name, double value);

// The value of "-NAME VALUE" on the command line, or the fallback.
std::string OptionValue(int argc, char** argv, const char* name, const std::string& fallback);
