// Loads every data file of a built data folder through the engine's own loaders and checks
// what they hold against the limits of their formats: the check scripts/check-data runs on
// the full build.
#pragma once

#include <string>
#include <vector>

namespace zlt::datagen {

// The GB2312 set that "ch2py.bin" holds at most.
constexpr std::size_t kGb2312HanCount = 6763;

struct FileReport {
    std::string file;
    bool ok = false;
    std::string detail;  // the counts, or why the file failed
};

// One report per data file of `folder` (ending in a separator), in a fixed order.
std::vector<FileReport> CheckDataFolder(const std::string& folder);

}  // namespace zlt::datagen
