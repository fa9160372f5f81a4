// zltforecast: the word forecast's rules on one data folder. Prints the processor time and
// the heap that reading "fccdic.bin" takes (ReadForecastData alone, so that a profiler can
// count just that step), then a hash of what the rules produce: every part of every rule as
// the saying search and a continuing forecast produce it, and the forecast made from the
// committed text of each rule's first parts, as typing it would make it. Two builds that
// print the same hashes forecast the same texts.
// With -s it prints instead the wall time of the engine's start (construction and
// LoadDictionaries) with the forecast on and off, alternating, a few times.
// Usage: zltforecast -d DATAFOLDER [-l | -s]   (-l: only load the file, for a profiler)
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "BenchEngine.h"
#include "ForecastLoad.h"
#include "ForecastRun.h"

namespace {

// Every this many rules one is typed in full: enough for every section and rule type.
constexpr int kTypedRuleStep = 7;
// Committed text the run is given: the typed parts and what stood before them.
constexpr int kCommittedBytes = 256;

constexpr int kStartRepeats = 5;

double WallMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double StartMillis(const std::string& folder, bool forecast) {
    const double start = WallMillis();
    BenchEngine bench(folder,
                      [forecast](ImeSettings& s) { s[ImeIndex::useZiCiForecast] = forecast; });
    return WallMillis() - start;
}

void PrintStartTimes(const std::string& folder) {
    for (int i = 0; i < kStartRepeats; ++i) {
        const double on = StartMillis(folder, true);
        const double off = StartMillis(folder, false);
        std::printf(
            "engine start (LoadDictionaries included), wall: forecast on %.1f ms, "
            "off %.1f ms\n",
            on, off);
    }
}

double CpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Heap in use, the large blocks the allocator maps on their own included.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Hash {
    uint64_t value = 1469598103934665603ULL;  // FNV-1a
    void Add(const void* bytes, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            value = (value ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ULL;
        }
    }
    void Add(int number) { Add(&number, sizeof(number)); }
    void Add(const AStringArray& items) {
        Add(items.GetSize());
        for (int i = 0; i < items.GetSize(); ++i) {
            Add(items[i].GetString(), static_cast<size_t>(items[i].GetByteLength()) + 1);
        }
    }
};

uint16_t AsciiFullWidth(char c) {
    const char* const marks = ",.!?;:";
    static const uint16_t kForms[] = {0xACA3, 0xA3A1, 0xA1A3, 0xBFA3, 0xBBA3, 0xBAA3};
    const char* at = c != 0 ? std::strchr(marks, c) : nullptr;
    return at != nullptr ? kForms[at - marks] : 0;
}

// Each part of each rule produced on its own and from it to the end, as a fresh forecast.
uint64_t HashProducedParts(const ForecastData& data, int& produced) {
    Hash hash;
    for (int s = 0; s < kForecastSectionCount; ++s) {
        for (int r = 0; r < data.rules[s].GetSize(); ++r) {
            const ForecastRule* rule = data.rules[s][r];
            for (int first = 0; first <= rule->Children().GetSize(); ++first) {
                CaptureSlots slots;
                ForecastProducer producer(data, slots, true, AsciiFullWidth, nullptr);
                AStringArray items;
                hash.Add(producer.GetForecastResult(rule, first, items, s) ? 1 : 0);
                hash.Add(items);
                produced += items.GetSize();
            }
        }
    }
    return hash.value;
}

// The forecast made when the first parts of a rule were typed, the text beginning with them.
uint64_t HashTypedForecasts(const ForecastData& data, int& found) {
    Hash hash;
    for (int s = 0; s < kForecastSectionCount; ++s) {
        for (int r = 0; r < data.rules[s].GetSize(); r += kTypedRuleStep) {
            const ForecastRule* rule = data.rules[s][r];
            CaptureSlots slots;
            ForecastProducer producer(data, slots, true, AsciiFullWidth, nullptr);
            AStringArray whole;
            if (!producer.GetForecastResult(rule, 0, whole, s) || whole.GetSize() == 0) {
                continue;
            }
            const AString& typed = whole[0];
            // Every even-length leading stretch that ends before a part ends is a try.
            for (int end = 4; end <= typed.GetByteLength() && end < kCommittedBytes; end += 2) {
                ForecastProgress progress;
                int matchEnd = -1;
                int keep = 0;
                uint16_t flags = 0;
                CaptureSlots runSlots;
                ForecastRun run(data, runSlots, {progress, matchEnd, keep, flags}, true,
                                AsciiFullWidth, nullptr);
                AStringArray items;
                const bool made = run.FromBuffer(typed.GetString(), 0, end, items);
                hash.Add(made ? end : -end);
                hash.Add(items);
                found += made ? 1 : 0;
            }
        }
    }
    return hash.value;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = DataFolderArgument(argc, argv);
    if (folder.empty()) {
        std::fprintf(stderr, "usage: zltforecast -d DATAFOLDER [-l]\n");
        return 2;
    }
    const std::string option = argc > 3 ? argv[3] : "";
    if (option == "-s") {
        PrintStartTimes(folder);
        return 0;
    }
    const bool loadOnly = option == "-l";
    const size_t heapBefore = HeapInUse();
    const double start = CpuMillis();
    ForecastLoad load = ReadForecastData(folder + kForecastFileName);
    const double millis = CpuMillis() - start;
    if (load.data == nullptr) {
        std::fprintf(stderr, "%s not loaded: %s\n", kForecastFileName, load.error.c_str());
        return 1;
    }
    std::printf("ReadForecastData: %.1f ms processor time, heap held %.2f MB\n", millis,
                static_cast<double>(HeapInUse() - heapBefore) / (1024.0 * 1024.0));
    if (loadOnly) {
        return 0;
    }
    int produced = 0;
    int found = 0;
    const uint64_t parts = HashProducedParts(*load.data, produced);
    const uint64_t typed = HashTypedForecasts(*load.data, found);
    std::printf("rule parts produced: %d items, hash %016llx\n", produced,
                static_cast<unsigned long long>(parts));
    std::printf("forecasts from typed parts: %d made, hash %016llx\n", found,
                static_cast<unsigned long long>(typed));
    return 0;
}
