// Cost of the pure steps before a conversion: fuzzy variants with every pair on, up to the
// bound on their number, and the ShuangPin expansion of a full key buffer.
#include <benchmark/benchmark.h>

#include <string>

#include "FuzzyVariants.h"
#include "ShuangPin.h"

namespace {

void ExpandWithAllPairs(benchmark::State& state, const char* keys, int shapeClass) {
    FuzzyContext context;
    context.switches = {true, true, true, true, true, true, true, true};
    context.shapeClass = shapeClass;
    AStringArray list;
    for (auto _ : state) {
        ExpandFuzzySpellings(keys, -1, context, list);
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.counters["variants"] = list.GetSize();
}

void BM_FuzzyPhrase(benchmark::State& state) {
    ExpandWithAllPairs(state, "zhangsan", 4);
}
BENCHMARK(BM_FuzzyPhrase);

void BM_FuzzySentence(benchmark::State& state) {
    ExpandWithAllPairs(state, "zhongguorenminchangcheng", 2);
}
BENCHMARK(BM_FuzzySentence);

void BM_FuzzyRichFourSyllables(benchmark::State& state) {
    ExpandWithAllPairs(state, "nanlanranlan", 4);
}
BENCHMARK(BM_FuzzyRichFourSyllables);

// 200 keys that would give 2^100 variants: stops at the bound.
void BM_FuzzyBoundedPathological(benchmark::State& state) {
    std::string keys;
    while (keys.size() < 200) {
        keys += "zh";
    }
    ExpandWithAllPairs(state, keys.c_str(), 4);
}
BENCHMARK(BM_FuzzyBoundedPathological);

void BM_ShuangPinFullBuffer(benchmark::State& state) {
    std::string keys;
    while (keys.size() < 200) {
        keys += "vhoj";
    }
    for (auto _ : state) {
        AString text(keys.c_str());
        ExpandShuangPin(text, kShuangPinScheme0);
        benchmark::DoNotOptimize(text.GetByteLength());
    }
}
BENCHMARK(BM_ShuangPinFullBuffer);

}  // namespace
