// Writes the chosen content as the engine's data files, through the engine's own writers.
// Each file joins here as its format's writer lands.
#pragma once

#include <string>
#include <vector>

#include "ContentModel.h"

namespace zlt::datagen {

// Writes every data file whose writer exists into `outDir` (created when missing) and lists
// the file names in `written`. False with a reason at the first file that fails.
bool WriteDataFiles(const DataContent& content, const std::string& outDir,
                    std::vector<std::string>* written, std::string* error);

}  // namespace zlt::datagen
