// zltfuzz_seeds <folder>: writes the seed corpora of the fuzz targets into
// <folder>/datafiles, <folder>/convert, <folder>/keys and <folder>/record - every data file
// of the base set whole, key strings of each kind of input, typing sessions, and the check
// record of the base set's phrase files (as written, and to be sealed again). The seeds in the tree
// were made by it; run it again when the base set or an input layout changes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzDataSet.h"
#include "FuzzEngine.h"
#include "PhraseCheckRecord.h"
#include "PhraseFileLoads.h"
#include "PhraseSaveSet.h"

namespace fs = std::filesystem;

namespace {

// Seeds stay small: the GBK-to-Big5 table has one fixed size of 48 KB and is left out.
constexpr size_t kMaxSeedBytes = 4096;
// Load options of the data-file seeds: the user-adjusted order list and the word forecast.
constexpr uint8_t kSeedLoadOptions = 0x05;
// The learned order and the word forecast: kept choices are taken into the learned order only.
constexpr uint8_t kSeedLearnedOrderOptions = 0x06;
constexpr const char* kKeptChoicesName = "flatAuto.keep";

void WriteSeed(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> WithOptions(std::vector<uint8_t> options, const std::string& rest) {
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

std::vector<uint8_t> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The files a start reads only after an interrupted save: a save record naming the three
// phrase files, learned phrases kept aside (GBK texts, each ended by a NUL) and choices of
// the learned character order kept aside (a syllable key and a GBK character, then a NUL).
FuzzFileSet RecoveryFiles() {
    FuzzFileSet files;
    const FuzzDataFolder folder;
    WritePhraseSaveSet(folder.Path(), {{"CiZuFlat.igb.1.tmp", "CiZuFlat.igb", 102},
                                       {"pycizudic.idx.1.tmp", "pycizudic.idx", 279},
                                       {"py2_3ZiCi1stZuMu.idx.1.tmp", "py2_3ZiCi1stZuMu.idx", 64}});
    files[kPhraseSaveSetFileName] = ReadWhole(folder.Path() + kPhraseSaveSetFileName);
    const std::string kept("\xD6\xD0\xB9\xFA\xC8\xCB\0\xD2\xF8\xD0\xD0\0", 12);
    files["cizulearned.keep"] = std::vector<uint8_t>(kept.begin(), kept.end());
    const std::string choices("guo\xB9\xFB\0zhong\xD6\xD8\0", 14);
    files[kKeptChoicesName] = std::vector<uint8_t>(choices.begin(), choices.end());
    return files;
}

void WriteDataFileSeeds(const fs::path& folder) {
    const std::vector<std::string>& names = FuzzDataFileNames();
    const FuzzFileSet recovery = RecoveryFiles();
    for (size_t i = 0; i < names.size(); ++i) {
        const FuzzFileSet& set = FuzzBaseFiles().count(names[i]) != 0 ? FuzzBaseFiles() : recovery;
        const auto found = set.find(names[i]);
        if (found == set.end() || found->second.size() > kMaxSeedBytes) {
            continue;
        }
        const uint8_t options =
            names[i] == kKeptChoicesName ? kSeedLearnedOrderOptions : kSeedLoadOptions;
        std::vector<uint8_t> seed{static_cast<uint8_t>(i), options};
        seed.insert(seed.end(), found->second.begin(), found->second.end());
        WriteSeed(folder, names[i], seed);
    }
}

// The record a full load of the base set writes, under both settings of the forge bit, and
// a damaged index, one with keys out of order and one with bytes written into it, each
// beside a forged record.
void WriteRecordSeeds(const fs::path& folder) {
    const FuzzDataFolder data;
    data.Restore();
    std::string error;
    if (!RecordPhraseFileChecks(data.Path(), error)) {
        std::fprintf(stderr, "zltfuzz_seeds: no check record: %s\n", error.c_str());
        return;
    }
    const std::vector<uint8_t> record = ReadWhole(data.Path() + kPhraseCheckFileName);
    for (const uint8_t forge : {uint8_t{0}, uint8_t{1}}) {
        std::vector<uint8_t> seed{forge};
        seed.insert(seed.end(), record.begin(), record.end());
        WriteSeed(folder, forge != 0 ? "forged" : "written", seed);
    }
    // The pinyin index's byte 8 written as an entry pointing into the first phrase.
    WriteSeed(folder, "damaged-index", {0x02, 0x08, 0x00, 0x01, 0x00});
    // Blocks 0, 5 and 9 of the pinyin index each swapped with the one after it.
    WriteSeed(folder, "keys-out-of-order", {0x04, 0x00, 0x00, 0x05, 0x00, 0x09, 0x00});
    // Bytes 2, 3 and 9 of the pinyin index written: a NUL and bytes with bit 7 set in keys.
    WriteSeed(folder, "key-bytes-written",
              {0x08, 0x02, 0x00, 0x00, 0x03, 0x00, 0xC1, 0x09, 0x00, 0xFF});
}

// Option bytes: plain full pinyin; every fuzzy pair; ShuangPin of scheme 1.
const std::vector<uint8_t> kPlain{0, 0, 0, 8};
const std::vector<uint8_t> kFuzzy{0xFE, 0x03, 0, 8};
const std::vector<uint8_t> kShuangPin{0x01, 0, 0, 9};

void WriteConvertSeeds(const fs::path& folder) {
    const char* const keys[] = {"zhongguo", "zhongguorenmin", "zg",   "zhong'guo", "yinhang",
                                "zhang",    "vyuan",          "u123", "zhongi",    "zhonggu",
                                "nihao,",   "lanan",          "xian"};
    int n = 0;
    for (const char* key : keys) {
        WriteSeed(folder, "plain" + std::to_string(n++), WithOptions(kPlain, key));
    }
    WriteSeed(folder, "fuzzy", WithOptions(kFuzzy, "zonguolen"));
    WriteSeed(folder, "shuangpin", WithOptions(kShuangPin, "vsgo"));
}

// Two bytes a key message (SendFuzzKeyMessage): a plain key down, up, or with Shift or Ctrl.
std::string Press(const std::string& text) {
    std::string messages;
    for (char c : text) {
        const char vk = c == ' '                 ? 0x20
                        : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A')
                                                 : c;
        messages += std::string{0x00, vk, 0x01, vk};
    }
    return messages;
}

void WriteKeySeeds(const fs::path& folder) {
    const std::string back{0x00, 0x08}, esc{0x00, 0x1B}, enter{0x00, 0x0D}, pageDown{0x00, 0x22},
        left{0x20, 0x25}, home{0x20, 0x24}, shiftTap{0x04, 0x10, 0x05, 0x10},
        altI{0x12, 0x12, 0x12, 0x49, 0x03, 0x12}, ctrlSpace{0x08, 0x11, 0x08, 0x20, 0x01, 0x11};
    WriteSeed(folder, "commit", WithOptions(kPlain, Press("zhongguo ") + Press("renmin2")));
    WriteSeed(folder, "edit",
              WithOptions(kPlain, Press("zhongguoren") + left + left + back + home + Press("x") +
                                      esc + Press("nihao") + enter));
    WriteSeed(folder, "pages",
              WithOptions(kFuzzy, Press("zhong") + pageDown + pageDown + Press("3")));
    WriteSeed(folder, "segments",
              WithOptions(kPlain, Press("zhongguorenmin1") + Press("2 ") + altI));
    WriteSeed(
        folder, "modes",
        WithOptions(kShuangPin, shiftTap + Press("abc") + shiftTap + ctrlSpace + Press("vsgo ")));
    WriteSeed(folder, "vmode", WithOptions(kPlain, Press("vyuan 1u123 ")));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zltfuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path folder(argv[1]);
    WriteDataFileSeeds(folder / "datafiles");
    WriteConvertSeeds(folder / "convert");
    WriteKeySeeds(folder / "keys");
    WriteRecordSeeds(folder / "record");
    return 0;
}
