// zltsayings: the find-a-saying search on one data folder, as the dialog runs it with every
// category checked: the words of the flat phrase list, then the sayings, poems and two-part
// sayings of the forecast rules. For each text it prints the processor time of each part and
// of the whole search, the number of results and a hash of them in order, so that two builds
// can be shown to list the same results.
// Usage: zltsayings -d DATAFOLDER
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "BenchEngine.h"
#include "SayingSearch.h"

namespace {

struct Query {
    const char* name;  // UTF-8, for the printout
    const char* gbk;   // the search text
};
const Query kQueries[] = {
    {"水", "\xCB\xAE"},
    {"一", "\xD2\xBB"},
    {"山", "\xC9\xBD"},
    {"天", "\xCC\xEC"},
    {"不", "\xB2\xBB"},
    {"一心", "\xD2\xBB\xD0\xC4"},
};

// The categories in the dialog's order: sayings, poems, two-part sayings.
constexpr int kCategories[] = {kSectionSayings, kSectionPoems, kSectionTwoPartSayings};
constexpr int kRepeats = 3;  // the fastest of a few runs, against a busy machine

double CpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

uint64_t HashResults(const AStringArray& results) {
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (int i = 0; i < results.GetSize(); ++i) {
        const AString& entry = results[i];
        for (int b = 0; b <= entry.GetByteLength(); ++b) {  // the zero ends each entry
            hash = (hash ^ static_cast<unsigned char>(entry.GetString()[b])) * 1099511628211ULL;
        }
    }
    return hash;
}

struct SearchFigures {
    double millis[4] = {};  // words, sayings, poems, two-part sayings
    int counts[4] = {};
    AStringArray results;
};

SearchFigures Search(CChnChars& engine, const AString& text) {
    SearchFigures figures;
    double start = CpuMillis();
    figures.counts[0] = FindPhrasesHolding(engine.m_phraseData.Data(), engine.m_phraseData.Size(),
                                           text, figures.results);
    figures.millis[0] = CpuMillis() - start;
    for (int i = 0; i < 3; ++i) {
        start = CpuMillis();
        figures.counts[i + 1] = engine.FindInForecastCategory(text, figures.results, kCategories[i]);
        figures.millis[i + 1] = CpuMillis() - start;
    }
    return figures;
}

double Total(const SearchFigures& figures) {
    return figures.millis[0] + figures.millis[1] + figures.millis[2] + figures.millis[3];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = DataFolderArgument(argc, argv);
    if (folder.empty()) {
        std::fprintf(stderr, "usage: zltsayings -d DATAFOLDER\n");
        return 2;
    }
    BenchEngine bench(folder, [](ImeSettings& s) { s[ImeIndex::useZiCiForecast] = 1; });
    CChnChars& engine = bench.engine;
    std::printf("saying search, processor time per search (fastest of %d), all categories:\n",
                kRepeats);
    for (const Query& query : kQueries) {
        const AString text(query.gbk);
        SearchFigures best = Search(engine, text);
        for (int r = 1; r < kRepeats; ++r) {
            SearchFigures again = Search(engine, text);
            if (Total(again) < Total(best)) {
                best = std::move(again);
            }
        }
        std::printf("  %-6s %8.1f ms (words %.1f, sayings %.1f, poems %.1f, two-part %.1f); "
                    "%d results (%d/%d/%d/%d), hash %016llx\n",
                    query.name, Total(best), best.millis[0], best.millis[1], best.millis[2],
                    best.millis[3], best.results.GetSize(), best.counts[0], best.counts[1],
                    best.counts[2], best.counts[3],
                    static_cast<unsigned long long>(HashResults(best.results)));
    }
    return 0;
}
