// Load time and memory of a phrase dictionary of 300,000 generated phrases, and the time of
// one key lookup through the bucket table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DictWriter.h"
#include "KeyBlocks.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

constexpr size_t kPhraseCount = 300000;
constexpr int kCharsPerRow = 94;  // GB2312 rows B0 to F7, cells A1 to FE
// That is 72 rows of 94 cells, 6768 two-byte codes in all.
constexpr int kCharCount = 72 * kCharsPerRow;
const char* const kSyllables[] = {"zhong", "guo", "ren", "min", "xiang", "huang", "shi",
                                  "jie",   "lv",  "ai",  "bian", "qiong", "yu",    "chuang"};
constexpr size_t kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);

std::string CharAt(int n) {
    // For example, n = 95 gives the row byte 0xB0 + 1 and the cell byte 0xA1 + 1, that is B1 A2.
    return {static_cast<char>(0xB0 + n / kCharsPerRow), static_cast<char>(0xA1 + n % kCharsPerRow)};
}

std::vector<PhraseRecord> GeneratePhrases() {
    std::vector<PhraseRecord> phrases;
    phrases.reserve(kPhraseCount);
    // With 300000 phrases, first runs from 0 to 44 and second from 0 to 6767. Each i gives a
    // different pair of characters, so every phrase text is distinct.
    for (size_t i = 0; i < kPhraseCount; ++i) {
        const int first = static_cast<int>(i / kCharCount);
        const int second = static_cast<int>(i % kCharCount);
        PhraseRecord phrase;
        phrase.text = CharAt(first) + CharAt(second);
        // Each phrase has one two-syllable reading. For example, i = 28 gives kSyllables[0] and
        // kSyllables[4], "zhong" and "xiang".
        phrase.readings = {{kSyllables[i % kSyllableCount], kSyllables[(i / 7) % kSyllableCount]}};
        // Frequencies cycle through 1 to 31.
        phrase.frequency = static_cast<uint8_t>(1 + i % 31);
        phrases.push_back(std::move(phrase));
    }
    return phrases;
}

// The dictionary is written once per run into a temporary folder.
const std::string& DictFolder() {
    // The static local runs the lambda once, on first use, so the write cost stays out of every
    // timed loop.
    static const std::string folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / "zlt_phrase_dict_bench";
        std::filesystem::create_directories(path);
        PhraseDictBytes bytes;
        std::string error;
        // On failure the error is printed but the folder is still returned. The benchmarks then
        // see a failed Load and skip with an error.
        if (!WritePhraseDict(GeneratePhrases(), kWideEntryWidth, bytes, error) ||
            !SavePhraseDict((path / "").string(), bytes, error)) {
            std::fprintf(stderr, "cannot write the dictionary: %s\n", error.c_str());
        }
        // Appending an empty element leaves a trailing separator, so Load can add file names by
        // plain concatenation.
        return (path / "").string();
    }();
    return folder;
}

struct LoadedDict {
    DataFileBuffer text, pinyinIndex, initialsIndex;
    uint16_t width = kNarrowEntryWidth;
    BucketTable pinyinBuckets{}, initialsBuckets{};

    bool Load(const std::string& folder) {
        std::string error;
        // The && chain stops at the first failing file. The error text is not reported.
        return LoadPhraseText(folder + kPhraseTextFileName, text, error) &&
               LoadPinyinIndex(folder + kPinyinIndexFileName, pinyinIndex, width, pinyinBuckets,
                               error) &&
               LoadInitialsIndex(folder + kInitialsIndexFileName, initialsIndex, initialsBuckets,
                                 error);
    }
    size_t Bytes() const {
        // Only the three file buffers and the two fixed bucket tables are counted.
        return text.Size() + pinyinIndex.Size() + initialsIndex.Size() + 2 * sizeof(BucketTable);
    }
};

void BM_LoadPhraseDict(benchmark::State& state) {
    const std::string& folder = DictFolder();
    size_t bytes = 0;
    for (auto _ : state) {
        // A new dictionary is loaded each iteration and destroyed at its end, so both the loading
        // and the release are timed.
        LoadedDict dict;
        if (!dict.Load(folder)) {
            state.SkipWithError("load failed");
            return;
        }
        // This keeps the size from the last iteration.
        bytes = dict.Bytes();
        benchmark::DoNotOptimize(dict.pinyinBuckets.data());
    }
    // Everything the loaded dictionary holds in memory: three buffers and two tables.
    state.counters["resident_bytes"] = static_cast<double>(bytes);
    state.counters["phrases"] = static_cast<double>(kPhraseCount);
}
BENCHMARK(BM_LoadPhraseDict)->Unit(benchmark::kMillisecond);

void BM_BucketSearch(benchmark::State& state) {
    // The dictionary is loaded once outside the loop, so only the bucket search and the reference
    // count are timed.
    LoadedDict dict;
    if (!dict.Load(DictFolder())) {
        state.SkipWithError("load failed");
        return;
    }
    const KeyBlockSpan span =
        PinyinIndexBlocks(dict.pinyinIndex.Data(), dict.pinyinIndex.Size(), dict.width);
    // GeneratePhrases gives this pair where i % 14 == 0 and (i / 7) % 14 == 4. That is i = 28,
    // 126, 224 and every 98th after, 3061 phrases below 300000.
    const std::string key = "zhongxiang";
    size_t found = 0;
    for (auto _ : state) {
        KeyBlock block;
        if (FindKeyBlock(span, &dict.pinyinBuckets, key, block)) {
            // found stays 0 if the key block is never found, and that 0 is what the counter
            // reports.
            found = PhraseRefsOf(span, block, dict.text.Size()).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["phrases_found"] = static_cast<double>(found);
}
BENCHMARK(BM_BucketSearch);

}  // namespace
