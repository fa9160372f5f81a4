// Time from typed keys to candidates: every keystroke of a fixed list of inputs (2 to 30
// letters), converted as the candidate rebuild converts it, with and without fuzzy pinyin.
// Uses the full data set in dist/ZeltaIMEServer when it is there, else a small dictionary
// written by our writers. Reports the median and the 99th percentile per keystroke.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "DictDescription.h"
#include "DictWriter.h"

namespace {

constexpr const char* kFullDataFolder = "dist/ZeltaIMEServer/";

const char* const kInputs[] = {
    "zg",
    "nihao",
    "women",
    "zhongguo",
    "beijingren",
    "xihuanni",
    "jintiantianqihenhao",
    "zhonghuarenmingongheguo",
    "woxianghuijiachifanle",
    "zhongguorenminjiefangjunzhanshi",
    "zhrmghg",
    "zhonguoren",
    "shuojianbuxian",
};

constexpr const char* kSyllables =
    "zhong 中种重\nguo 国过果\nren 人认\nmin 民敏\nyin 银因\nhang 行航\nxing 行星\n"
    "zhang 张章长\nchang 长常\nzan 咱赞\nzhan 站战\nshi 是时事\nlan 蓝兰\nnan 南难\n"
    "ni 你泥\nhao 好号\nbei 北被\njing 京经\nshuo 说\nshu 数书\nxian 鲜先\nan 安\nwo 我\n"
    "men 们门\nhua 华花\ngong 共工\nhe 和\njin 进金\ntian 天\nqi 气起\nhen 很\n";
constexpr const char* kPhrases =
    "中国 zhong guo 30\n中国人 zhong guo ren 25\n中国人民 zhong guo ren min 20\n"
    "人民 ren min 20\n银行 yin hang / yin xing 20\n你好 ni hao 25\n北京 bei jing 25\n"
    "南京 nan jing 18\n站长 zhan zhang 9\n我们 wo men 28\n今天 jin tian 20\n天气 tian qi 20\n"
    "很好 hen hao 20\n中华人民共和国 zhong hua ren min gong he guo 10\n";

std::string FixtureFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zlt_search_bench";
    std::filesystem::create_directories(folder);
    std::vector<PhraseRecord> phrases;
    std::vector<SyllableRecord> syllables;
    PhraseDictBytes dict;
    CharOrderBytes order;
    std::string error;
    const std::string text = (folder / "").string();
    ParsePhraseDescription(kPhrases, phrases, error);
    ParseSyllableDescription(kSyllables, syllables, error);
    WritePhraseDict(phrases, kWideEntryWidth, dict, error);
    WriteCharOrder(syllables, order, error);
    SavePhraseDict(text, dict, error);
    SaveCharOrder(text, order, error);
    return text;
}

// The full data when it is built, else a small fixture; ZLT_SEARCH_DATA names another folder.
const std::string& BenchFolder() {
    static const std::string folder = [] {
        const char* chosen = std::getenv("ZLT_SEARCH_DATA");
        return chosen != nullptr ? std::string(chosen) + "/"
               : std::filesystem::exists(std::string(kFullDataFolder) + "pycizudic.idx")
                   ? std::string(kFullDataFolder)
                   : FixtureFolder();
    }();
    return folder;
}

BenchEngine& Engine() {
    static BenchEngine bench(BenchFolder(),
                             [](ImeSettings& s) { s[ImeIndex::NumberOfCandidatesShown] = 10; });
    return bench;
}

// Every keystroke of every input, timed one by one.
void BM_KeystrokeToCandidates(benchmark::State& state) {
    BenchEngine& bench = Engine();
    SetBenchFuzzy(bench.settings, static_cast<int>(state.range(0)));
    std::vector<double> micros;
    // Processor time as well: on a loaded machine the wall time of one keystroke mostly
    // measures how long the process waited for a core.
    std::vector<double> cpuMicros;
    CandidateArray candidates;
    for (auto _ : state) {
        for (const char* input : kInputs) {
            // Each input is typed afresh: no search of an earlier input or pass is reused.
            bench.engine.ForgetKeptSearches();
            const std::string keys(input);
            for (size_t typed = 2; typed <= keys.size(); ++typed) {
                const AString prefix(keys.substr(0, typed).c_str());
                const std::clock_t cpuStart = std::clock();
                const auto start = std::chrono::steady_clock::now();
                bench.engine.LookupCandidates(prefix, candidates);
                const auto end = std::chrono::steady_clock::now();
                const std::clock_t cpuEnd = std::clock();
                benchmark::DoNotOptimize(candidates.GetSize());
                micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
                cpuMicros.push_back(1e6 * static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC);
            }
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    std::sort(cpuMicros.begin(), cpuMicros.end());
    state.counters["cpu_median_us"] = cpuMicros[cpuMicros.size() / 2];
    state.counters["cpu_p99_us"] = cpuMicros[cpuMicros.size() * 99 / 100];
    state.counters["keystrokes"] = static_cast<double>(micros.size());
    state.SetLabel(BenchFolder());
    SetBenchFuzzy(bench.settings, 0);
}
BENCHMARK(BM_KeystrokeToCandidates)->ArgName("fuzzy")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
