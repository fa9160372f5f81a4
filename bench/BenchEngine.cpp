/*
 * Reads the bench programs' shared command-line options and builds an engine over a data folder.
 * The folder readers add a trailing '/', the count reader clamps its value to at least 1, and
 * SetBenchFuzzy maps a level onto the fuzzy pairs. BenchEngine's constructor applies its fixed
 * setting and then the caller's extra ones, all before Init and LoadDictionaries.
 */
#include "BenchEngine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The folder given after `option`, ending in '/'; empty when none was given.
std::string FolderArgument(int argc, char** argv, const char* option) {
    std::string folder;
    // Stopping at argc - 1 ignores an option given as the last argument, and a later occurrence
    // overwrites an earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == option) {
            folder = argv[i + 1];
        }
    }
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

std::string DataFolderArgument(int argc, char** argv) {
    return FolderArgument(argc, argv, "-d");
}

std::string UserFolderArgument(int argc, char** argv) {
    return FolderArgument(argc, argv, "-u");
}

int CountArgument(int argc, char** argv, int fallback) {
    int count = fallback;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "-n") {
            // A value that atoi cannot read gives 0, which is raised to 1.
            count = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    return count;
}

void SetBenchFuzzy(ImeSettings& settings, int fuzzy) {
    // Levels above 2 act as 2, and 0 or less turns every pair off.
    settings[ImeIndex::fuzziPY] = fuzzy > 0;
    for (ImeIndex pair : {ImeIndex::zhz_fuzzy, ImeIndex::chc_fuzzy, ImeIndex::shs_fuzzy}) {
        settings[pair] = fuzzy > 0;
    }
    for (ImeIndex pair : {ImeIndex::ln_fuzzy, ImeIndex::lr_fuzzy, ImeIndex::an_fuzzy,
                          ImeIndex::en_fuzzy, ImeIndex::in_fuzzy}) {
        settings[pair] = fuzzy > 1;
    }
}

BenchEngine::BenchEngine(const std::string& folder,
                         const std::function<void(ImeSettings&)>& extra,
                         const std::string& userFolder)
    : host(folder, userFolder), engine(host, settings) {
    settings[ImeIndex::candidateOrderChoice] = 1;  // never write a learned order
    if (extra) {
        extra(settings);
    }
    engine.Init();
    engine.LoadDictionaries();
}
