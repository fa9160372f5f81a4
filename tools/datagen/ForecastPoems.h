// The word forecast's poem section of "fccdic.bin": well-known Tang poems and Song lyrics
// from the chinese-poetry npm package, each a cyclic rule of its lines, so that typing a line
// and its closing mark forecasts the next line and the saying search finds the poem.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DoubleByteCodePage.h"
#include "ForecastFile.h"
#include "ScriptConverter.h"

namespace zlt::datagen {

// Where scripts/setup unpacks the package inside the sayings folder.
constexpr const char* kPoetryPackageDir = "chinese-poetry/dist";

// A poem as the package records it: its lines are the paragraphs, each holding one or more
// verses closed by a punctuation mark.
struct PoemSource {
    std::string author;
    std::string title;
    std::vector<std::string> paragraphs;  // UTF-8
    bool inAnthology = false;             // in the package's three-hundred selection
    bool traditional = false;             // written in traditional script
    std::size_t hits = 0;                 // the package's ranking (see PoemHits)
};

struct PoemCounts {
    std::size_t poems = 0;
    std::size_t lines = 0;
    std::size_t leftOut = 0;  // chosen but not writable (marks, notes, characters GBK lacks)
};

// How many poems the ranking adds to the anthologies, per collection.
constexpr std::size_t kTangPoemsByRank = 2000;
constexpr std::size_t kSongLyricsByRank = 1000;

// The poems worth a rule: the anthology's, and the best-ranked others up to `byRank`, best
// ranked first (anthology poems the ranking does not know come last).
std::vector<PoemSource> ChoosePoems(std::vector<PoemSource> poems, std::size_t byRank);

// Adds one cyclic rule per poem to the poem section, in the order given, and indexes them.
// Traditional texts are converted with `toSimplified`.
void AddPoemRules(const std::vector<PoemSource>& poems, const ScriptConverter& toSimplified,
                  const DoubleByteCodePage& gbk, ForecastFileContent* content,
                  PoemCounts* counts);

// Reads and chooses the Tang poems and the Song lyrics of the package unpacked at
// `packageDir`, best ranked first. False with a reason when its files are missing or
// unreadable.
bool ReadWellKnownPoems(const std::string& packageDir, std::vector<PoemSource>* poems,
                        std::string* error);

}  // namespace zlt::datagen
