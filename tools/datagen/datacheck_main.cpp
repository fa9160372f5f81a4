// zltdatacheck: loads every data file of a built data folder through the engine's loaders,
// prints what each holds and fails when a file does not load or breaks its format's limits.
// With --words it also checks that the phrase indexes file each everyday word under its full
// pinyin and its initials.
// Usage: zltdatacheck DIR [--words FILE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "DataFolderCheck.h"
#include "EverydayWords.h"
#include "FileBytes.h"

namespace {

constexpr size_t kMaxWordTableBytes = 1 << 20;

bool CheckFiles(const std::string& folder) {
    bool ok = true;
    for (const zlt::datagen::FileReport& report : zlt::datagen::CheckDataFolder(folder)) {
        std::printf("%-22s %s %s\n", report.file.c_str(), report.ok ? "ok    " : "FAILED",
                    report.detail.c_str());
        ok = ok && report.ok;
    }
    return ok;
}

bool CheckWords(const std::string& folder, const std::string& tablePath) {
    std::vector<uint8_t> bytes;
    std::vector<zlt::datagen::EverydayWord> words;
    std::string error;
    if (!ReadFileBytes(tablePath, kMaxWordTableBytes, bytes)) {
        std::printf("everyday words: %s cannot be read\n", tablePath.c_str());
        return false;
    }
    zlt::datagen::LoadedPhraseDict dict;
    if (!zlt::datagen::ParseEverydayWords(std::string(bytes.begin(), bytes.end()), words,
                                          error) ||
        !dict.Load(folder, error)) {
        std::printf("everyday words: %s\n", error.c_str());
        return false;
    }
    size_t missing = 0, fullFirst = 0, initialsFirst = 0;
    for (const zlt::datagen::EverydayWord& word : words) {
        int full = dict.PlaceUnderFullPinyin(word);
        int initials = dict.PlaceUnderInitials(word);
        fullFirst += full == 0 ? 1 : 0;
        initialsFirst += initials == 0 ? 1 : 0;
        if (full < 0 || initials < 0)
            ++missing;
        if (full != 0 || initials != 0)
            std::printf("  %-8s %-22s place %d   %-8s place %d%s\n", word.text.c_str(),
                        word.fullPinyin.c_str(), full, word.initials.c_str(), initials,
                        full < 0 || initials < 0 ? "   MISSING" : "");
    }
    std::printf("everyday words: %zu, %zu missing; first under full pinyin %zu, under "
                "initials %zu (places count from 0)\n",
                words.size(), missing, fullFirst, initialsFirst);
    return missing == 0 && !words.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--words")) {
        std::fprintf(stderr, "usage: zltdatacheck DIR [--words FILE]\n");
        return 2;
    }
    const std::string folder = (std::filesystem::path(argv[1]) / "").string();
    bool ok = CheckFiles(folder);
    if (argc == 4)
        ok = CheckWords(folder, argv[3]) && ok;
    std::printf("data check %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
