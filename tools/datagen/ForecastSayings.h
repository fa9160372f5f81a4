// The word forecast's sayings for "fccdic.bin": four-character idioms as sequence rules split
// two and two, and two-part sayings as cyclic rules, from the packaged JSON literals of the
// cnchar-idiom and cnchar-xhy npm packages; and the poems (ForecastPoems.h).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "DoubleByteCodePage.h"
#include "ForecastFile.h"
#include "ForecastPoems.h"
#include "ScriptConverter.h"

namespace zlt::datagen {

// Where scripts/setup unpacks the packages: DIR/cnchar-idiom/cnchar.idiom.min.js and
// DIR/cnchar-xhy/cnchar.xhy.min.js.
constexpr const char* kIdiomScript = "cnchar-idiom/cnchar.idiom.min.js";
constexpr const char* kTwoPartSayingScript = "cnchar-xhy/cnchar.xhy.min.js";

struct SayingCounts {
    std::size_t idioms = 0;
    std::size_t idiomsLeftOut = 0;  // not four GBK characters, or repeated
    std::size_t twoPartSayings = 0;
    std::size_t twoPartSayingsLeftOut = 0;  // not GBK, a part too long, or repeated
    PoemCounts poems;
};

// The string arrays of the first JSON.parse('...') literal in a script, innermost arrays
// one group each. False when the script holds no such literal.
bool ReadJsonStringGroups(const std::string& script, std::vector<std::vector<std::string>>* groups);

// Adds the idioms (UTF-8) to the sayings section and the two-part sayings (riddle, answer
// with alternatives separated by a full-width semicolon) to the two-part saying section.
void AddIdiomRules(const std::vector<std::string>& idioms, const DoubleByteCodePage& gbk,
                   ForecastFileContent* content, SayingCounts* counts);
void AddTwoPartSayingRules(const std::vector<std::pair<std::string, std::string>>& sayings,
                           const DoubleByteCodePage& gbk, ForecastFileContent* content,
                           SayingCounts* counts);

// Builds "fccdic.bin" into outDir from the packages unpacked in sayingsDir; a package that is
// missing or unreadable is left out and named in notes. Traditional poems are converted with
// toSimplified.
bool WriteForecastSayings(const std::string& sayingsDir, const std::string& outDir,
                          const DoubleByteCodePage& gbk, const ScriptConverter& toSimplified,
                          SayingCounts* counts,
                          std::vector<std::string>* notes, std::string* error);

}  // namespace zlt::datagen
