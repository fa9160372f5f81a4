// Whole-file loading into a padded buffer, and whole-file saving through a temporary file.
#include "DataFileIo.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool LoadDataFile(const std::string& path, size_t minSize, DataFileBuffer& buffer,
                  std::string& error) {
    DataFileBuffer loaded;
    if (!loaded.Read(path)) {
        error = path + ": cannot be read";
        return false;
    }
    if (loaded.Size() < minSize) {
        error = path + ": shorter than " + std::to_string(minSize) + " bytes";
        return false;
    }
    buffer = std::move(loaded);
    return true;
}

bool SaveDataFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) {
    const std::string temporary = path + ".tmp";
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = temporary + ": cannot open for writing";
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file.get()) == size;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        error = temporary + ": short write";
        return false;
    }
    // A read-only file is made writable first; rename does not replace a file on Windows.
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::remove(path.c_str());
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot replace with " + temporary;
        return false;
    }
    return true;
}
