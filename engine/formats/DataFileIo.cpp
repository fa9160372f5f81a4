// Whole-file loading into a padded buffer, and crash-safe whole-file saving.
#include "DataFileIo.h"

#include "AtomicSave.h"
#include "PathFiles.h"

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
    // A read-only file is made writable first: the replace would be refused on Windows.
    MakeWritable(path);
    if (!SaveFileAtomically(path, data, size)) {
        error = path + ": cannot be saved (a flushed temporary file could not replace it)";
        return false;
    }
    return true;
}
