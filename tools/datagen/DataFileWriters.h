// Writes the chosen content as the engine's data files, through the engine's own writers.
// Later data files join here beside their format's writer.
#pragma once

#include <string>
#include <vector>

#include "ContentModel.h"

namespace zlt::datagen {

// Writes every data file into `outDir` (created when missing) and lists
// the file names in `written`. False with a reason at the first file that fails.
bool WriteDataFiles(const DataContent& content, const std::string& outDir,
                    std::vector<std::string>* written, std::string* error);

}  // namespace zlt::datagen
