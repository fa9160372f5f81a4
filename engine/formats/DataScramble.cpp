// The byte scramble of the character data files and its file-to-file form.
#include "DataScramble.h"

#include <cstdio>

#include "DataFileBuffer.h"
#include "NewFile.h"
#include "PathFiles.h"

int DescrambleBuffer(const uint8_t* source, uint8_t* destination, size_t count) {
    // Byte 55 reuses key byte 0. Each byte is read before the same index is written, so source and
    // destination may be one buffer.
    for (size_t i = 0; i < count; ++i) {
        destination[i] = static_cast<uint8_t>(
            source[i] ^ static_cast<uint8_t>(kDataScrambleKey[i % kDataScrambleKeyLength]));
    }
    return 1;
}

int DescrambleFileToFile(const std::string& source, const std::string& destination) {
    DataFileBuffer file;
    if (!file.Read(source)) {
        return 0;
    }
    // Descrambles in place. EditData counts the edit, so pages of a mapped file are no longer
    // given back, and copy-on-write keeps the source file unchanged.
    DescrambleBuffer(file.Data(), file.EditData(), file.Size());
    std::FILE* out = CreateNewFileForWriting(destination);
    if (out == nullptr) {
        return 0;
    }
    const bool written =
        file.Size() == 0 || std::fwrite(file.Data(), 1, file.Size(), out) == file.Size();
    // The close is checked too, because buffered writes can fail only when they are flushed.
    if (std::fclose(out) != 0 || !written) {
        RemoveFile(destination);
        return 0;
    }
    return 1;
}
