// zltquery: loads a data folder through the engine's own loading code and prints, for each
// typed key string (from the command line, or one per line on standard input), the ranked
// candidates as UTF-8, one per line. A blank line follows each key string's candidates.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "CodePage.h"
#include "ImeSettings.h"
#include "QueryHost.h"

namespace {

// Serves both as the default number of candidates printed and as the default number per page.
constexpr int kDefaultShown = 10;

struct FuzzyOption {
    const char* name;
    ImeIndex index;
};

// Each flag turns on one fuzzy setting; ParseArguments also turns on fuzziPY with it.
constexpr FuzzyOption kFuzzyOptions[] = {
    {"--zhz", ImeIndex::zhz_fuzzy}, {"--chc", ImeIndex::chc_fuzzy}, {"--shs", ImeIndex::shs_fuzzy},
    {"--ln", ImeIndex::ln_fuzzy},   {"--lr", ImeIndex::lr_fuzzy},   {"--an", ImeIndex::an_fuzzy},
    {"--en", ImeIndex::en_fuzzy},   {"--in", ImeIndex::in_fuzzy},
};

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: zltquery -d DATAFOLDER [-u USERFOLDER] [-n COUNT] [--per-page N] [--zhz]\n"
        "                [--chc] [--shs] [--ln] [--lr] [--an] [--en] [--in] [--fuzzy-all]\n"
        "                [--shuangpin SCHEME] [KEYS...]\n"
        "Prints the first COUNT candidates (default %d, 0 all) of each key string;\n"
        "without KEYS, reads one key string per line from standard input. With a user\n"
        "folder, the engine loads and writes the user's files there as it does for a\n"
        "person (the check record of the phrase files among them).\n",
        kDefaultShown);
}

// Engine text is GBK; it is converted to UTF-16 first and then to UTF-8.
std::string ToUtf8(const AString& gbk) {
    const std::u16string wide = GbkToWideString(gbk.GetString(), gbk.GetByteLength());
    AString utf8;
    WideToMultiByte(wide.data(), static_cast<int>(wide.size()), utf8, kCodePageUtf8);
    return std::string(utf8.GetString(), utf8.GetByteLength());
}

struct QueryOptions {
    std::string dataFolder;
    std::string userFolder;
    int count = kDefaultShown;
    std::vector<std::string> keys;
};

// An option that needs a value but comes last falls through to the final branch, so "-n" on its
// own is taken as a key string. An unknown option starting with "--" fails the parse, while an
// unknown single-dash word becomes a key string. A non-numeric count parses as 0, which means all
// candidates.
bool ParseArguments(int argc, char** argv, QueryOptions& options, ImeSettings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-d" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg == "-u" && hasValue) {
            options.userFolder = argv[++i];
        } else if (arg == "-n" && hasValue) {
            options.count = std::atoi(argv[++i]);
        } else if (arg == "--per-page" && hasValue) {
            settings[ImeIndex::NumberOfCandidatesShown] = std::atoi(argv[++i]);
        } else if (arg == "--shuangpin" && hasValue) {
            settings[ImeIndex::ShuangPin] = 1;
            settings[ImeIndex::ShuangPinScheme] = std::atoi(argv[++i]);
        } else if (arg == "--fuzzy-all") {
            for (const FuzzyOption& option : kFuzzyOptions) {
                settings[option.index] = 1;
            }
            settings[ImeIndex::fuzziPY] = 1;
        } else if (arg.rfind("--", 0) == 0) {
            bool known = false;
            for (const FuzzyOption& option : kFuzzyOptions) {
                if (arg == option.name) {
                    settings[option.index] = 1;
                    settings[ImeIndex::fuzziPY] = 1;
                    known = true;
                }
            }
            if (!known) {
                return false;
            }
        } else {
            options.keys.push_back(arg);
        }
    }
    // A trailing '/' is added so file names can be appended to the folder directly. An empty user
    // folder stays empty, and QueryHost then uses the data folder in its place.
    for (std::string* folder : {&options.dataFolder, &options.userFolder}) {
        if (!folder->empty() && folder->back() != '/' && folder->back() != '\\') {
            *folder += '/';
        }
    }
    return !options.dataFolder.empty();
}

void PrintCandidates(CChnChars& engine, const std::string& keys, int count) {
    CandidateArray candidates;
    engine.LookupCandidates(AString(keys.c_str()), candidates);
    // A count of zero or less prints every candidate. Otherwise at most count are printed; for
    // example, -n 10 with 4 candidates prints 4.
    const int shown = count <= 0 ? candidates.GetSize() : std::min(count, candidates.GetSize());
    AString text;
    for (int i = 0; i < shown; ++i) {
        engine.BuildCandidateText(candidates[i], text);
        std::printf("%s\n", ToUtf8(text).c_str());
    }
    std::printf("\n");
    // Flushing after each key string lets a program reading through a pipe see each answer as soon
    // as it is ready.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    ImeSettings settings;
    // This is set before parsing, so --per-page can override it.
    settings[ImeIndex::NumberOfCandidatesShown] = kDefaultShown;
    // The fixed order: the query never writes a learned order into the data folder.
    settings[ImeIndex::candidateOrderChoice] = 1;
    QueryOptions options;
    if (!ParseArguments(argc, argv, options, settings)) {
        PrintUsage();
        return 2;
    }
    QueryHost host(options.dataFolder, options.userFolder);
    CChnChars engine(host, settings);
    // Init runs before LoadDictionaries, and the load report is read only after both.
    engine.Init();
    engine.LoadDictionaries();
    const DataLoadReport& report = engine.LoadReport();
    const std::string optional = report.Describe(DataFileNeed::Optional);
    // Missing optional files only produce a warning; the query still runs.
    if (!optional.empty()) {
        std::fprintf(stderr, "zltquery: optional data files not loaded:\n%s", optional.c_str());
    }
    // Empty pinyin tables also count as failure. When the report describes no required problem,
    // the host's last trace message is printed in its place.
    if (report.HasRequiredProblem() || engine.m_pyIndex.IsEmpty() || engine.m_pyKeys.IsEmpty()) {
        const std::string required = report.Describe(DataFileNeed::Required);
        std::fprintf(stderr, "zltquery: cannot load the dictionaries in %s:\n%s\n",
                     options.dataFolder.c_str(),
                     required.empty() ? host.LastTrace().c_str() : required.c_str());
        return 1;
    }
    // Key strings given on the command line mean standard input is never read.
    if (!options.keys.empty()) {
        for (const std::string& keys : options.keys) {
            PrintCandidates(engine, keys, options.count);
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // Trailing carriage returns and spaces are stripped, so lines with Windows endings match.
        // An empty line is still queried and prints only the blank separator.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        PrintCandidates(engine, line, options.count);
    }
    return 0;
}
