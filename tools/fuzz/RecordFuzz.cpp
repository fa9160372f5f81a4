// libFuzzer target: the check record of the phrase files ("cizucheck.bin") replaced by
// arbitrary bytes, then the whole load and the candidates of a fixed list of key strings,
// which must be exactly those of a load without any record: a record may only spare work,
// never change an answer. Input: byte 0 bit 0 set gives the bytes the hashes of what they
// hold (a forged record rather than a damaged one); the rest is the record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "FuzzDataSet.h"
#include "FuzzEngine.h"
#include "PhraseCheckRecord.h"

namespace {

constexpr size_t kHeaderBytes = 1;
constexpr uint8_t kForgeBit = 0x01;
constexpr const char* kLookups[] = {"zhongguo", "zg", "zhongguorenmin", "yinhang", "z",
                                    "zhong",    "bj", "zhgrm",          "nihao",   "xin"};

// Every candidate text of every key string, in order.
std::vector<std::string> Answers(const FuzzDataFolder& folder) {
    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    FuzzHost host(folder.Path());
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    std::vector<std::string> answers;
    for (const char* keys : kLookups) {
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys), candidates);
        for (int i = 0; i < candidates.GetSize(); ++i) {
            AString text;
            engine.BuildCandidateText(candidates[i], text);
            answers.push_back(std::string(keys) + ":" + text.GetString());
        }
    }
    engine.Close();
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    static const FuzzDataFolder folder;
    static const std::vector<std::string> withoutRecord = [] {
        folder.Restore();
        return Answers(folder);
    }();
    std::vector<uint8_t> record(data + kHeaderBytes, data + size);
    if ((data[0] & kForgeBit) != 0) {
        SealPhraseCheckRecord(record);
    }
    folder.Restore();
    folder.Write(kPhraseCheckFileName, record.data(), record.size());
    if (Answers(folder) != withoutRecord) {
        std::fprintf(stderr, "the check record changed an answer\n");
        std::abort();
    }
    return 0;
}
