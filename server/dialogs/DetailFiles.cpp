/*
 * Keeps a process-wide list of the detail file paths written in this run, removes them one at a
 * time or all at once, and removes leftover files found by name in a folder. NoteDetailFile adds a
 * path once; the removal functions delete the files through RemoveFile and drop them from the
 * list.
 */
#include "DetailFiles.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "PathFiles.h"

namespace {

constexpr char kPrefix[] = "FDS";
constexpr char kSuffix[] = ".TMP";

// A function-local static, so the list exists on first use whatever the order of static
// initialization.
std::vector<std::string>& NotedFiles() {
    static std::vector<std::string> files;
    return files;
}

// The four-iterator std::equal makes strings of different lengths unequal; letters are compared
// after toupper.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          return std::toupper(static_cast<unsigned char>(x)) ==
                                 std::toupper(static_cast<unsigned char>(y));
                      });
}

}  // namespace

// "fds1A.tmp" is longer than the 7 characters of prefix and suffix, both match in any case, and
// "1A" is hexadecimal, so it passes; "FDS.TMP" is only 7 long and fails.
bool IsDetailFileName(const std::string& name) {
    const size_t prefix = sizeof kPrefix - 1;
    const size_t suffix = sizeof kSuffix - 1;
    if (name.size() <= prefix + suffix || !EqualsIgnoringCase(name.substr(0, prefix), kPrefix) ||
        !EqualsIgnoringCase(name.substr(name.size() - suffix), kSuffix)) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix),
                       name.end() - static_cast<std::ptrdiff_t>(suffix),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void NoteDetailFile(const std::string& path) {
    std::vector<std::string>& files = NotedFiles();
    if (std::find(files.begin(), files.end(), path) == files.end()) {
        files.push_back(path);
    }
}

void RemoveDetailFile(const std::string& path) {
    RemoveFile(path);
    // The path is dropped from the list whether or not RemoveFile succeeded.
    std::erase(NotedFiles(), path);
}

void RemoveDetailFiles() {
    for (const std::string& path : NotedFiles()) {
        RemoveFile(path);
    }
    NotedFiles().clear();
}

// Returns 0 when the folder cannot be listed. A separator is added to the folder unless it is
// empty or already ends with one; only files actually removed are counted.
int RemoveStaleDetailFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!ListFolder(folder, FolderEntryKind::File, names)) {
        return 0;
    }
    const std::string prefix =
        folder.empty() || folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
    int removed = 0;
    for (const std::string& name : names) {
        if (IsDetailFileName(name) && RemoveFile(prefix + name)) {
            ++removed;
        }
    }
    return removed;
}
