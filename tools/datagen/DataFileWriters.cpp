// The data files written so far.
#include "DataFileWriters.h"

#include <filesystem>
#include <system_error>

#include "GbkBig5Table.h"

namespace zlt::datagen {
namespace {

bool WriteGbkToBig5(const DataContent& content, const std::string& outDir, std::string* error) {
    std::vector<GbkBig5Mapping> mappings;
    for (const TraditionalForm& form : content.traditionalForms)
        mappings.push_back({form.gbk, form.big5});
    return SaveGbkBig5TableFile(outDir + "/" + kGbkBig5FileName, mappings, *error);
}

}  // namespace

bool WriteDataFiles(const DataContent& content, const std::string& outDir,
                    std::vector<std::string>* written, std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(outDir, failure);
    if (failure) {
        *error = outDir + ": " + failure.message();
        return false;
    }
    if (!WriteGbkToBig5(content, outDir, error))
        return false;
    written->push_back(kGbkBig5FileName);
    return true;
}

}  // namespace zlt::datagen
