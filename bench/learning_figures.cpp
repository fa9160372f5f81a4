// zltlearning: what learning a phrase costs on one data folder. Phrases that the dictionary
// does not hold (a two-character phrase of it followed by the first character of another)
// are learned one after the other as the end of an input learns them, and after each the
// phrase's full pinyin is looked up as the next keystroke would; both are timed in processor
// time of this thread. Nothing is saved: the data folder stays as it was.
// Usage: zltlearning -d DATAFOLDER [-n PHRASES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "BenchEngine.h"
#include "PhraseText.h"

namespace {

constexpr int kDefaultPhrases = 200;
constexpr size_t kTwoCharBytes = 4;
constexpr size_t kCharBytes = 2;
// Far enough apart in the texts that the phrases are not all from one corner of it.
constexpr size_t kPairStride = 97;

double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

std::vector<std::string> TwoCharPhrases(const CChnChars& engine) {
    std::vector<std::string> phrases;
    const uint8_t* data = engine.m_phraseData.Data();
    const size_t size = engine.m_phraseData.Size();
    for (size_t offset = 0; offset < size;) {
        const std::string_view phrase = PhraseAt(data, size, static_cast<uint32_t>(offset));
        if (phrase.empty()) {
            break;
        }
        if (phrase.size() == kTwoCharBytes && static_cast<uint8_t>(phrase[0]) >= 0x81 &&
            static_cast<uint8_t>(phrase[2]) >= 0x81) {
            phrases.emplace_back(phrase);
        }
        offset += phrase.size() + 1;
    }
    return phrases;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = DataFolderArgument(argc, argv);
    const int wanted = CountArgument(argc, argv, kDefaultPhrases);
    if (folder.empty()) {
        std::fprintf(stderr, "usage: zltlearning -d DATAFOLDER [-n PHRASES]\n");
        return 2;
    }
    BenchEngine bench(folder);
    CChnChars& engine = bench.engine;
    const std::vector<std::string> pairs = TwoCharPhrases(engine);
    std::vector<double> learning;
    std::vector<double> lookups;
    CandidateArray candidates;
    for (size_t i = 0; i + 1 < pairs.size() && static_cast<int>(learning.size()) < wanted; ++i) {
        const std::string& first = pairs[(i * kPairStride) % pairs.size()];
        const std::string& next = pairs[(i * kPairStride + 1) % pairs.size()];
        const std::string phrase = first + next.substr(0, kCharBytes);
        AStringArray fullKeys;
        AStringArray initialKeys;
        if (!engine.BuildPhraseKeys(phrase.c_str(), fullKeys, initialKeys)) {
            continue;
        }
        const double start = ThreadCpuMicros();
        const int learned = engine.AddPhrase(phrase.c_str(), static_cast<int>(phrase.size()), -1);
        const double learnedAt = ThreadCpuMicros();
        if (learned != 1) {
            continue;
        }
        engine.LookupCandidates(fullKeys[0], candidates);
        lookups.push_back(ThreadCpuMicros() - learnedAt);
        learning.push_back(learnedAt - start);
    }
    std::printf(
        "learning a phrase: median %.0f us, p99 %.0f us, slowest %.0f us; the lookup after it: "
        "median %.0f us, p99 %.0f us, slowest %.0f us (%zu phrases)\n",
        Percentile(learning, 50), Percentile(learning, 99), Percentile(learning, 100),
        Percentile(lookups, 50), Percentile(lookups, 99), Percentile(lookups, 100),
        learning.size());
    return 0;
}
