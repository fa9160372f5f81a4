// libFuzzer target: the check record of the phrase files ("cizucheck.bin") replaced by
// arbitrary bytes, then the whole load, the candidates of a fixed list of key strings and a
// learned phrase with its save. Input: byte 0 bit 0 set gives the bytes the hashes of what
// they hold (a forged record rather than a damaged one); the rest is the record. A damaged
// record may only cost a full load: the candidates must be exactly those of a load without
// any record. A forged one that is taken may give other candidates, but nothing it holds may
// lead a read outside the files (the sanitizers watch). Byte 0 bit 1 set instead damages the
// pinyin index (bytes 1-2: where, bytes 3-4: the phrase offset an entry written there points
// at) and lays beside it the sound record of the intact files given the damaged index's
// stamp, as a forger would: that record is taken, and the same must hold. Byte 0 bit 2 set
// instead puts keys out of order: each further pair of bytes picks a block of the pinyin index
// that changes places with the block after it, and the record a forger makes for that index
// lists its blocks as they now lie; the searches, learning and save run through keys out of
// order, and must stay inside the files and end. Byte 0 bit 3 set instead writes bytes into
// the pinyin index (each further three bytes: where, and the byte written) beside the sound
// record of the intact files given the changed index's stamp: its keys then hold any byte (NUL,
// bytes with bit 7 set), or run on into what were entries, and the same must hold. The engine
// has a user folder of its own (a record is read only there and beside the shipped files), which
// holds byte copies of the shipped files and the record. Byte 0 bit 4 set makes the checks of
// the record take their narrow steps where the processor has wide ones (WideSteps.h), so that
// both forms meet every input.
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
#include "WideSteps.h"

namespace {

constexpr size_t kHeaderBytes = 1;
constexpr uint8_t kForgeBit = 0x01;
constexpr uint8_t kDamageIndexBit = 0x02;
constexpr uint8_t kDisorderBit = 0x04;
constexpr uint8_t kWriteBytesBit = 0x08;
constexpr uint8_t kNarrowStepsBit = 0x10;
constexpr size_t kDamageBytes = 4;
constexpr size_t kSwapBytes = 2;
constexpr size_t kWriteBytes = 3;
// Swaps (or bytes written) enough to scatter the keys of a small index; a longer input adds
// nothing new.
constexpr size_t kMostSwaps = 64;
constexpr size_t kMostWrites = 64;
constexpr const char* kLookups[] = {"zhongguo", "zg", "zhongguorenmin", "yinhang", "z",
                                    "zhong",    "bj", "zhgrm",          "nihao",   "xin"};

// The shipped data and the user's folder, each holding the base set.
struct Folders {
    FuzzDataFolder data;
    FuzzDataFolder user;
    void Restore() const {
        data.Restore();
        user.Restore();
    }
};

// Every candidate text of every key string, in order; then a phrase learned and saved.
std::vector<std::string> Answers(const Folders& folders) {
    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    FuzzHost host(folders.data.Path(), folders.user.Path());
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
    if (!answers.empty()) {
        const std::string learned = answers.front().substr(answers.front().find(':') + 1) +
                                    answers.back().substr(answers.back().find(':') + 1);
        engine.AddPhrase(learned.c_str(), static_cast<int>(learned.size()), -1);
    }
    engine.Close();
    return answers;
}

// The record of the intact base set, made once.
const PhraseCheckRecord& SoundRecord(const Folders& folders) {
    static PhraseCheckRecord record;
    static const bool made = [&folders] {
        folders.Restore();
        std::string error;
        if (!CheckPhraseFiles(folders.user.Path(), error, &record)) {
            std::fprintf(stderr, "the fixture does not load: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)made;
    return record;
}

// Writes the pinyin index `index` into the user's folder beside the record a forger makes for
// it from the sound record of the intact files, listing the key starts `starts`.
bool ForgeForIndex(const Folders& folders,
                   const std::vector<uint8_t>& index,
                   const KeyStarts& starts) {
    const FuzzDataFolder& folder = folders.user;
    const PhraseCheckRecord& sound = SoundRecord(folders);
    folders.Restore();
    folder.Write(kPinyinIndexFileName, index.data(), index.size());
    PhraseCheckRecord forged;
    // Each file named by the identity it now has, as the engine's own record would name it.
    const auto named = [&folder](const FileStamp& stamp, const char* name) {
        return RecordedFile{stamp, IdentityOfFile(folder.Path() + name)};
    };
    forged.text = named(sound.text.stamp, kPhraseTextFileName);
    forged.initialsIndex = named(sound.initialsIndex.stamp, kInitialsIndexFileName);
    forged.pinyinIndex = named(StampOf(index), kPinyinIndexFileName);
    forged.pinyinWidth = sound.pinyinWidth;
    forged.pinyinBuckets = sound.pinyinBuckets;
    forged.initialsBuckets = sound.initialsBuckets;
    forged.unlisted = sound.unlisted;
    std::string error;
    return WritePhraseCheckRecord(folder.Path() + kPhraseCheckFileName, forged, starts, error);
}

// The pinyin index with one entry written at a place the input picks.
bool ForgeBesideDamagedIndex(const Folders& folders, const uint8_t* where) {
    std::vector<uint8_t> index = FuzzBaseFiles().at(kPinyinIndexFileName);
    const size_t at = (where[0] | size_t{where[1]} << 8) % index.size();
    const IndexEntry entry = MakeIndexEntry(static_cast<uint32_t>(where[2] | where[3] << 8), 1);
    std::copy(entry.bytes, entry.bytes + std::min<size_t>(3, index.size() - at),
              index.begin() + at);
    return ForgeForIndex(folders, index, SoundRecord(folders).keyStarts);
}

// The pinyin index with the blocks the input picks swapped with their next ones.
bool ForgeWithKeysOutOfOrder(const Folders& folders, const uint8_t* swaps, size_t size) {
    std::vector<uint8_t> index = FuzzBaseFiles().at(kPinyinIndexFileName);
    const uint16_t width = PinyinIndexWidth(index.data(), index.size());
    const size_t skip = index.size() - PinyinIndexBlocks(index.data(), index.size(), width).size;
    KeyStarts starts;
    starts.Build(PinyinIndexBlocks(index.data(), index.size(), width));
    for (size_t i = 0; i + kSwapBytes <= size && i < kMostSwaps * kSwapBytes; i += kSwapBytes) {
        if (starts.Count() < 3) {
            break;
        }
        const size_t block = (swaps[i] | size_t{swaps[i + 1]} << 8) % (starts.Count() - 2);
        const auto at = [&](size_t position) {
            return index.begin() + static_cast<std::ptrdiff_t>(skip + starts.Offset(position));
        };
        std::rotate(at(block), at(block + 1), at(block + 2));
        starts.Build(PinyinIndexBlocks(index.data(), index.size(), width));
    }
    return ForgeForIndex(folders, index, starts);
}

// The pinyin index with the bytes the input picks written into it.
bool ForgeWithBytesWritten(const Folders& folders, const uint8_t* writes, size_t size) {
    std::vector<uint8_t> index = FuzzBaseFiles().at(kPinyinIndexFileName);
    for (size_t i = 0; i + kWriteBytes <= size && i < kMostWrites * kWriteBytes; i += kWriteBytes) {
        index[(writes[i] | size_t{writes[i + 1]} << 8) % index.size()] = writes[i + 2];
    }
    return ForgeForIndex(folders, index, SoundRecord(folders).keyStarts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    static const Folders folders;
    AllowWideSteps((data[0] & kNarrowStepsBit) == 0);
    if ((data[0] & kWriteBytesBit) != 0) {
        ForgeWithBytesWritten(folders, data + kHeaderBytes, size - kHeaderBytes);
        Answers(folders);
        return 0;
    }
    if ((data[0] & kDisorderBit) != 0) {
        ForgeWithKeysOutOfOrder(folders, data + kHeaderBytes, size - kHeaderBytes);
        Answers(folders);
        return 0;
    }
    if ((data[0] & kDamageIndexBit) != 0) {
        if (size < kHeaderBytes + kDamageBytes) {
            return 0;
        }
        ForgeBesideDamagedIndex(folders, data + kHeaderBytes);
        Answers(folders);
        return 0;
    }
    static const std::vector<std::string> withoutRecord = [] {
        folders.Restore();
        return Answers(folders);
    }();
    std::vector<uint8_t> record(data + kHeaderBytes, data + size);
    const bool forged = (data[0] & kForgeBit) != 0;
    if (forged) {
        SealPhraseCheckRecord(record);
    }
    folders.Restore();
    folders.user.Write(kPhraseCheckFileName, record.data(), record.size());
    if (Answers(folders) != withoutRecord && !forged) {
        std::fprintf(stderr, "the check record changed an answer\n");
        std::abort();
    }
    return 0;
}
