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
#include <memory>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "DictDescription.h"
#include "DictWriter.h"
#include "ImeSettings.h"
#include "../tools/query/QueryHost.h"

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

struct BenchEngine {
    std::string folder;
    std::unique_ptr<QueryHost> host;
    ImeSettings settings;
    std::unique_ptr<CChnChars> engine;
};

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

BenchEngine& Engine() {
    static BenchEngine bench = [] {
        BenchEngine b;
        const char* chosen = std::getenv("ZLT_SEARCH_DATA");  // a data folder, for trying others
        b.folder = chosen != nullptr ? std::string(chosen) + "/"
                   : std::filesystem::exists(std::string(kFullDataFolder) + "pycizudic.idx")
                       ? kFullDataFolder
                       : FixtureFolder();
        b.host = std::make_unique<QueryHost>(b.folder);
        b.settings[ImeIndex::NumberOfCandidatesShown] = 10;
        b.settings[ImeIndex::candidateOrderChoice] = 1;  // never write into the data folder
        b.engine = std::make_unique<CChnChars>(*b.host, b.settings);
        b.engine->Init();
        b.engine->LoadDictionaries();
        return b;
    }();
    return bench;
}

// fuzzy: 0 off, 1 the three zh/ch/sh pairs, 2 all eight pairs.
void SetFuzzy(ImeSettings& settings, int fuzzy) {
    settings[ImeIndex::fuzziPY] = fuzzy > 0;
    for (ImeIndex pair : {ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy}) {
        settings[pair] = fuzzy > 0;
    }
    for (ImeIndex pair : {ImeIndex::ln_fuzzy, ImeIndex::lr_fuzzy, ImeIndex::an_fuzzy,
                          ImeIndex::en_fuzzy, ImeIndex::in_fuzzy}) {
        settings[pair] = fuzzy > 1;
    }
}

// Every keystroke of every input, timed one by one.
void BM_KeystrokeToCandidates(benchmark::State& state) {
    BenchEngine& bench = Engine();
    SetFuzzy(bench.settings, static_cast<int>(state.range(0)));
    std::vector<double> micros;
    // Processor time as well: on a loaded machine the wall time of one keystroke mostly
    // measures how long the process waited for a core.
    std::vector<double> cpuMicros;
    CandidateArray candidates;
    for (auto _ : state) {
        for (const char* input : kInputs) {
            // Each input is typed afresh: no search of an earlier input or pass is reused.
            bench.engine->ForgetTypoFinds();
            const std::string keys(input);
            for (size_t typed = 2; typed <= keys.size(); ++typed) {
                const AString prefix(keys.substr(0, typed).c_str());
                const std::clock_t cpuStart = std::clock();
                const auto start = std::chrono::steady_clock::now();
                bench.engine->LookupCandidates(prefix, candidates);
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
    state.SetLabel(bench.folder);
    SetFuzzy(bench.settings, 0);
}
BENCHMARK(BM_KeystrokeToCandidates)->ArgName("fuzzy")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
