// libFuzzer target: the check record of the phrase files ("cizucheck.bin") replaced by
// arbitrary bytes, then the whole load and the candidates of a fixed list of key strings,
// which must be exactly those of a load without any record: a record may only spare work,
// never change an answer. Input: byte 0 bit 0 set gives the bytes the hashes of what they
// hold (a forged record rather than a damaged one); the rest is the record. Byte 0 bit 1 set
// instead damages the pinyin index (bytes 1-2: where, bytes 3-4: the phrase offset an entry
// written there points at) and lays beside it the sound record of the intact files given
// the damaged index's stamp, as a forger would; the answers must be those of the damaged
// files without a record.
#include <algorithm>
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
#include "PhraseFileLoads.h"
#include "PhraseIndex.h"

namespace {

constexpr size_t kHeaderBytes = 1;
constexpr uint8_t kForgeBit = 0x01;
constexpr uint8_t kDamageIndexBit = 0x02;
constexpr size_t kDamageBytes = 4;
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

// The pinyin index with one entry written at a place the input picks, and the record a
// forger makes for it from the sound record of the intact files.
bool ForgeBesideDamagedIndex(const FuzzDataFolder& folder, const uint8_t* where) {
    static const PhraseCheckRecord sound = [&folder] {
        folder.Restore();
        PhraseCheckRecord record;
        std::string error;
        if (!CheckPhraseFiles(folder.Path(), error, &record)) {
            std::fprintf(stderr, "the fixture does not load: %s\n", error.c_str());
            std::abort();
        }
        return record;
    }();
    std::vector<uint8_t> index = FuzzBaseFiles().at(kPinyinIndexFileName);
    const size_t at = (where[0] | size_t{where[1]} << 8) % index.size();
    const IndexEntry entry = MakeIndexEntry(static_cast<uint32_t>(where[2] | where[3] << 8), 1);
    std::copy(entry.bytes, entry.bytes + std::min<size_t>(3, index.size() - at),
              index.begin() + at);
    folder.Restore();
    folder.Write(kPinyinIndexFileName, index.data(), index.size());
    PhraseCheckRecord forged = sound;
    DataFileBuffer damaged;
    damaged.Assign(index.data(), index.size());
    forged.pinyinIndex = StampOf(damaged);
    std::string error;
    return WritePhraseCheckRecord(folder.Path() + kPhraseCheckFileName, forged, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    static const FuzzDataFolder folder;
    if ((data[0] & kDamageIndexBit) != 0) {
        if (size < kHeaderBytes + kDamageBytes) {
            return 0;
        }
        folder.Restore();
        ForgeBesideDamagedIndex(folder, data + kHeaderBytes);
        const std::vector<std::string> withForgedRecord = Answers(folder);
        ForgeBesideDamagedIndex(folder, data + kHeaderBytes);
        std::remove((folder.Path() + kPhraseCheckFileName).c_str());
        if (Answers(folder) != withForgedRecord) {
            std::fprintf(stderr, "a forged record beside a damaged index changed an answer\n");
            std::abort();
        }
        return 0;
    }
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
