// Insertion and lookup of the chained maps (64 fixed buckets, block-allocated nodes)
// against std::unordered_map on the same keys, for the table sizes the engine uses.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "AMap.h"
#include "AMapPtrMaps.h"
#include "AMapStringMaps.h"

namespace {

// GBK-like 16-bit codes: lead bytes B0-F7, trail bytes A1-FE, in a scattered order.
std::vector<uint16_t> CharacterKeys(int n) {
    // The keys come from a linear congruential step with a fixed seed, so every run and every
    // benchmark gets the same sequence. Keys can repeat, so a map built from n keys may hold fewer
    // than n entries.
    std::vector<uint16_t> keys;
    uint32_t state = 12345;
    while (static_cast<int>(keys.size()) < n) {
        state = state * 1103515245u + 12345u;
        // The lead byte is 0xB0 plus a value below 0x48 (72), so it lies in B0 to F7. The trail
        // byte is 0xA1 plus a value below 0x5E (94), so it lies in A1 to FE.
        const auto lead = static_cast<uint16_t>(0xB0 + (state >> 16) % 0x48);
        const auto trail = static_cast<uint16_t>(0xA1 + (state >> 8) % 0x5E);
        keys.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
    return keys;
}

// Every AMap here gets the same constructor argument, so the insert and lookup figures compare
// maps set up alike.
constexpr int kNodesPerBlock = 256;

void BM_AMapInsert(benchmark::State& state) {
    const std::vector<uint16_t> keys = CharacterKeys(static_cast<int>(state.range(0)));
    // The map is created inside the timed loop, so its construction and its destruction are timed
    // along with the inserts.
    for (auto _ : state) {
        AMap<uint16_t, uint32_t> map(kNodesPerBlock);
        for (uint16_t key : keys) {
            map[key] = key;
        }
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapInsert(benchmark::State& state) {
    const std::vector<uint16_t> keys = CharacterKeys(static_cast<int>(state.range(0)));
    // This map is also built inside the loop, to match BM_AMapInsert, so both figures cover a
    // whole fill from empty.
    for (auto _ : state) {
        std::unordered_map<uint16_t, uint32_t> map;
        for (uint16_t key : keys) {
            map[key] = key;
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AMapLookup(benchmark::State& state) {
    const std::vector<uint16_t> keys = CharacterKeys(static_cast<int>(state.range(0)));
    // The map is filled once, outside the loop, so only the lookups are timed.
    AMap<uint16_t, uint32_t> map(kNodesPerBlock);
    for (uint16_t key : keys) {
        map[key] = key;
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint16_t key : keys) {
            // Every key was inserted above, so each lookup should find its value. The zero start
            // keeps a failed lookup from adding an unset value to the sum.
            uint32_t value = 0;
            map.Lookup(key, value);
            // Summing the values makes each lookup's result used, so the loop cannot be dropped.
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapLookup(benchmark::State& state) {
    const std::vector<uint16_t> keys = CharacterKeys(static_cast<int>(state.range(0)));
    std::unordered_map<uint16_t, uint32_t> map;
    for (uint16_t key : keys) {
        map[key] = key;
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint16_t key : keys) {
            auto it = map.find(key);
            // This mirrors Lookup: a missing key adds 0, as the AMap loop does.
            sum += it != map.end() ? it->second : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AMapWordToPtrLookup(benchmark::State& state) {
    const std::vector<uint16_t> keys = CharacterKeys(static_cast<int>(state.range(0)));
    AMapWordToPtr map(kNodesPerBlock);
    for (uint16_t key : keys) {
        map[key] = nullptr;
    }
    for (auto _ : state) {
        int found = 0;
        for (uint16_t key : keys) {
            void* value;
            // Only whether the key is found is counted. The stored pointers are all null.
            found += map.Lookup(key, value);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Pinyin-like text keys, as the character-part and syllable maps hold.
std::vector<std::string> TextKeys(int n) {
    // Each character code becomes "zh" + decimal + "ang". For example, 0xB0A1 is 45217 and gives
    // "zh45217ang". Repeated codes give repeated strings.
    std::vector<std::string> keys;
    for (uint16_t code : CharacterKeys(n)) {
        keys.push_back("zh" + std::to_string(code) + "ang");
    }
    return keys;
}

void BM_AMapStringToPtrInsertAndLookup(benchmark::State& state) {
    const std::vector<std::string> keys = TextKeys(static_cast<int>(state.range(0)));
    // Insertion and lookup are timed together, on a map built fresh each iteration.
    for (auto _ : state) {
        AMapStringToPtr map(kNodesPerBlock);
        for (const std::string& key : keys) {
            map[key.c_str()] = nullptr;
        }
        int found = 0;
        for (const std::string& key : keys) {
            void* value;
            found += map.Lookup(key.c_str(), value);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedStringMapInsertAndLookup(benchmark::State& state) {
    const std::vector<std::string> keys = TextKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unordered_map<std::string, void*> map;
        for (const std::string& key : keys) {
            map[key] = nullptr;
        }
        int found = 0;
        for (const std::string& key : keys) {
            found += map.count(key) != 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// From the keyboard-neighbour table (about 150 pairs) to a per-character table.
#define MAP_SIZES ->Arg(150)->Arg(1000)->Arg(7000)

// Each benchmark runs three times, with 150, 1000 and 7000 keys as state.range(0).
BENCHMARK(BM_AMapInsert) MAP_SIZES;
BENCHMARK(BM_UnorderedMapInsert) MAP_SIZES;
BENCHMARK(BM_AMapLookup) MAP_SIZES;
BENCHMARK(BM_UnorderedMapLookup) MAP_SIZES;
BENCHMARK(BM_AMapWordToPtrLookup) MAP_SIZES;
BENCHMARK(BM_AMapStringToPtrInsertAndLookup) MAP_SIZES;
BENCHMARK(BM_UnorderedStringMapInsertAndLookup) MAP_SIZES;

}  // namespace
