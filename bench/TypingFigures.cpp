/*
 * Drives any TypingEngine through word lists and reduces the per-key processor times to the
 * figures the bench scripts read. TypeInput starts a fresh input, passes each growing prefix of
 * the keys, times every call in thread processor time and then reads the candidates once.
 * MeasureTyping runs it over both lists and takes medians and percentiles through Percentile. The
 * rest are small helpers for clocks, memory, the list file, printing and options.
 */
#include "TypingFigures.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

// Only lowercase ASCII letters qualify, so blank lines, '#' comment lines and lines with a
// trailing '\r' or any other character are dropped.
bool IsLetters(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

struct TypedInput {
    double totalUs = 0;
    double slowestKeyUs = 0;
};

TypedInput TypeInput(TypingEngine& engine, const std::string& input) {
    TypedInput typed;
    engine.StartInput();
    // Each call passes the whole prefix, one key longer: "nihao" gives "n", "ni", and so on up to
    // "nihao".
    for (size_t length = 1; length <= input.size(); ++length) {
        const std::string keys = input.substr(0, length);
        const double start = ThreadCpuMicros();
        engine.TypeKeys(keys);
        const double keyUs = ThreadCpuMicros() - start;
        typed.totalUs += keyUs;
        typed.slowestKeyUs = std::max(typed.slowestKeyUs, keyUs);
    }
    // Reading the candidates counts toward the input's total but not toward its slowest key.
    const double start = ThreadCpuMicros();
    engine.ReadCandidates(kCandidatesReadPerWord);
    typed.totalUs += ThreadCpuMicros() - start;
    return typed;
}

}  // namespace

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // The index is size*percent/100, clamped to the last element. With 10 values, 90 gives index 9
    // and 100 gives index 10, clamped to 9 (the maximum); with 4 values, 50 gives index 2.
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, hence the division by 1024.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<std::string> ReadTypingList(const std::string& path) {
    std::vector<std::string> inputs;
    // A file that cannot be opened reads as an empty list.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (IsLetters(line)) {
            inputs.push_back(line);
        }
    }
    return inputs;
}

TypingFigures MeasureTyping(TypingEngine& engine,
                            const std::vector<std::string>& words,
                            const std::vector<std::string>& longInputs) {
    std::vector<double> wordTimes;
    std::vector<double> wordSlowestKeys;
    for (const std::string& word : words) {
        const TypedInput typed = TypeInput(engine, word);
        wordTimes.push_back(typed.totalUs);
        wordSlowestKeys.push_back(typed.slowestKeyUs);
    }
    std::vector<double> longSlowestKeys;
    // One engine serves both lists in turn, and long inputs contribute only their slowest key.
    for (const std::string& input : longInputs) {
        longSlowestKeys.push_back(TypeInput(engine, input).slowestKeyUs);
    }
    TypingFigures figures;
    figures.wordMedianUs = Percentile(wordTimes, 50);
    figures.wordSlowestKeyMedianUs = Percentile(wordSlowestKeys, 50);
    figures.longSlowestKeyP90Us = Percentile(longSlowestKeys, 90);
    figures.longSlowestKeyMaxUs = Percentile(longSlowestKeys, 100);
    figures.words = words.size();
    figures.longInputs = longInputs.size();
    return figures;
}

void PrintFigure(const char* name, double value) {
    std::printf("figure %s %.1f\n", name, value);
}

void PrintTypingFigures(const TypingFigures& figures) {
    PrintFigure("words", static_cast<double>(figures.words));
    PrintFigure("long_inputs", static_cast<double>(figures.longInputs));
    PrintFigure("word_us", figures.wordMedianUs);
    PrintFigure("word_slowest_key_us", figures.wordSlowestKeyMedianUs);
    PrintFigure("long_slowest_key_p90_us", figures.longSlowestKeyP90Us);
    PrintFigure("long_slowest_key_max_us", figures.longSlowestKeyMaxUs);
}

std::string OptionValue(int argc, char** argv, const char* name, const std::string& fallback) {
    // The first match wins, and `name` is compared literally, so callers include the leading '-'.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name) {
            return argv[i + 1];
        }
    }
    return fallback;
}
