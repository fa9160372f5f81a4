// Checks of the character parts files and of the forecast's poem section in a built data
// folder, through the engine's own loaders.
#pragma once

#include <string>

#include "DataFolderCheck.h"

namespace zlt::datagen {

// The parts files load, 好 is split into 女 and 子, and a search for 女 and 子 finds 好.
FileReport CheckCharParts(const std::string& folder);

// The poem section of "fccdic.bin", when it holds any rule, holds cyclic rules, one of them a
// well-known poem whose first line is indexed and followed by its second.
FileReport CheckForecastPoems(const std::string& folder);

}  // namespace zlt::datagen
