// A deterministic random driver of the conversion: every printable key, apostrophes, key
// strings up to 255 letters and long runs that multiply fuzzy variants or syllable
// readings, under every fuzzy, ShuangPin and match setting. It stops after the given
// number of seconds; a crash, an overrun (under the sanitizers) or a conversion that takes
// longer than the per-input limit fails it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "ChnChars.h"
#include "FuzzFixture.h"
#include "ImeSettings.h"
#include "../query/QueryHost.h"

namespace {

constexpr int kDefaultSeconds = 30;
constexpr int kMaxTypedKeys = 255;
// One conversion must never take this long, even under the sanitizers.
constexpr double kMaxSecondsPerInput = 5.0;

std::string RandomKeys(std::mt19937& random) {
    static const std::string kPinyinish = "aeiouvngzhcsrl'";
    static const char* const kUnits[] = {"ang", "zh", "n", "lan", "shuo", "'", "v", "iap", "guo"};
    std::string keys;
    const int length = std::uniform_int_distribution<int>(0, kMaxTypedKeys)(random);
    const int style = std::uniform_int_distribution<int>(0, 3)(random);
    while (static_cast<int>(keys.size()) < length) {
        switch (style) {
            case 0:  // any printable key
                keys += static_cast<char>(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
                break;
            case 1:
                keys += kPinyinish[random() % kPinyinish.size()];
                break;
            case 2:
                keys += kUnits[random() % (sizeof(kUnits) / sizeof(kUnits[0]))];
                break;
            default:
                keys += static_cast<char>('a' + random() % 26);
                break;
        }
    }
    keys.resize(length);
    return keys;
}

void RandomSettings(std::mt19937& random, ImeSettings& settings) {
    for (ImeIndex index : {ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy,
                           ImeIndex::ln_fuzzy, ImeIndex::lr_fuzzy, ImeIndex::an_fuzzy,
                           ImeIndex::en_fuzzy, ImeIndex::in_fuzzy, ImeIndex::fuzziPY,
                           ImeIndex::ShuangPin}) {
        settings[index] = static_cast<int>(random() % 2);
    }
    settings[ImeIndex::ShuangPinScheme] = static_cast<int>(random() % 4);
    settings[ImeIndex::generalFuzzyMatchDegree] = static_cast<int>(random() % 3);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zltfuzz_" + std::to_string(seed) + "_" +
                                                  std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::string folderText = (folder / "").string();
    int status = WriteFuzzFixture(folderText) ? 0 : 1;

    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    settings[ImeIndex::candidateOrderChoice] = 1;
    QueryHost host(folderText);
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();

    std::mt19937 random(seed);
    const auto start = std::chrono::steady_clock::now();
    long inputs = 0;
    while (status == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
        RandomSettings(random, settings);
        const std::string keys = RandomKeys(random);
        const auto before = std::chrono::steady_clock::now();
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys.c_str()), candidates);
        AString text;
        for (int i = 0; i < candidates.GetSize(); ++i) {
            engine.BuildCandidateText(candidates[i], text);
        }
        engine.PromptInputError(AString(keys.c_str()), text);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (took > kMaxSecondsPerInput) {
            std::fprintf(stderr, "zltfuzz_convert: %.1f s for keys \"%s\"\n", took, keys.c_str());
            status = 1;
        }
        ++inputs;
    }
    std::filesystem::remove_all(folder);
    std::printf("zltfuzz_convert: %ld inputs, %s\n", inputs, status == 0 ? "ok" : "FAILED");
    return status;
}
