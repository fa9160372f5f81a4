// Every data file, each through its format's writer in engine/formats.
#include "DataFileWriters.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CharOrderList.h"
#include "CharTableRecords.h"
#include "DataFileIo.h"
#include "DictionaryRecords.h"
#include "GbkBig5Table.h"
#include "PhraseFileLoads.h"
#include "VModeWordKeys.h"

namespace zlt::datagen {
namespace {

constexpr int kFirstPinyinZiFile = 1;
constexpr int kSecondPinyinZiFile = 2;

bool SaveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string* error) {
    return SaveDataFile(path, bytes.data(), bytes.size(), *error);
}

// The format receives an empty string as its first argument, so only the bare file name comes out;
// snprintf cuts it to at most 31 bytes.
std::string PinyinZiFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, kPinyinZiPathFormat, "", number);
    return name;
}

bool WriteGbkToBig5(const DataContent& content, const std::string& folder,
                    std::vector<std::string>* written, std::string* error) {
    std::vector<GbkBig5Mapping> mappings;
    for (const TraditionalForm& form : content.traditionalForms)
        mappings.push_back({form.gbk, form.big5});
    // Each name is pushed before its save, so that on failure written->back() names the file that
    // failed, for the error prefix in WriteDataFiles.
    written->push_back(kGbkBig5FileName);
    return SaveGbkBig5TableFile(folder + kGbkBig5FileName, mappings, *error);
}

bool WritePinyinZi(const DataContent& content, const std::string& folder,
                   std::vector<std::string>* written, std::string* error) {
    // Two files are built from the same content: the first with Mask8 tones, the second with
    // List16.
    for (auto [number, tones] : {std::pair{kFirstPinyinZiFile, PinyinZiTones::Mask8},
                                 std::pair{kSecondPinyinZiFile, PinyinZiTones::List16}}) {
        std::vector<std::uint8_t> bytes;
        std::string name = PinyinZiFileName(number);
        // Pushed before the write, so a failure in either step is reported under this file's name.
        written->push_back(name);
        if (!WritePinyinZiTable(PinyinZiRecordsOf(content, tones), tones, bytes, *error) ||
            !SaveBytes(folder + name, bytes, error))
            return false;
    }
    return true;
}

bool WriteCh2Py(const DataContent& content, const std::string& folder,
                std::vector<std::string>* written, std::string* error) {
    std::vector<std::uint8_t> bytes;
    written->push_back(kCh2PyFileName);
    return WriteCh2PyTable(Ch2PyRecordsOf(content), bytes, *error) &&
           SaveBytes(folder + kCh2PyFileName, bytes, error);
}

bool WriteStrokes(const DataContent& content, const std::string& folder,
                  std::vector<std::string>* written, std::string* error) {
    std::vector<std::uint8_t> bytes;
    // The table writer returns no error; only the save can fail here.
    WriteStrokeTable(StrokeEntriesOf(content), bytes);
    written->push_back(kStrokeFileName);
    return SaveBytes(folder + kStrokeFileName, bytes, error);
}

bool WritePhrases(const DataContent& content, const std::string& folder,
                  std::vector<std::string>* written, std::string* error) {
    PhraseDictBytes bytes;
    // Four names are added at once. Whichever step fails, WriteDataFiles prefixes the error with
    // the last of them.
    written->insert(written->end(), {kPhraseTextFileName, kPinyinIndexFileName,
                                     kInitialsIndexFileName, kPhraseCheckFileName});
    // The record of their check goes with them, so that a fresh install and the server's
    // first start (its copies are byte copies) take the tables from it.
    return WritePhraseDict(PhraseRecordsOf(content), kWideEntryWidth, bytes, *error) &&
           SavePhraseDict(folder, bytes, *error) && RecordPhraseFileChecks(folder, *error);
}

bool WriteCharacterOrder(const DataContent& content, const std::string& folder,
                         std::vector<std::string>* written, std::string* error) {
    CharOrderBytes bytes;
    written->insert(written->end(), {kFixedOrderFileName, kPyKeysFileName});
    // Writes the two character-order files named above in one step.
    return WriteCharOrder(SyllableRecordsOf(content), bytes, *error) &&
           SaveCharOrder(folder, bytes, *error);
}

bool WriteOneKey(const DataContent& content, const std::string& folder,
                 std::vector<std::string>* written, std::string* error) {
    std::string text;
    written->push_back(kOneKeyListFileName);
    return WriteOneKeyList(OneKeyEntriesOf(content), text, *error) &&
           SaveOneKeyList(folder, text, *error);
}

using FileWriter = bool (*)(const DataContent&, const std::string&, std::vector<std::string>*,
                            std::string*);
// Files are written in this order. The first failure stops the run, and the files already saved
// stay on disk.
constexpr FileWriter kFileWriters[] = {
    WriteGbkToBig5, WritePinyinZi, WriteCh2Py, WriteStrokes,
    WritePhrases,   WriteCharacterOrder, WriteOneKey, WriteVModeWordsFile,
};

}  // namespace

bool WriteDataFiles(const DataContent& content, const std::string& outDir,
                    std::vector<std::string>* written, std::string* error) {
    std::error_code failure;
    // The error_code overload reports failure through the code instead of throwing.
    std::filesystem::create_directories(outDir, failure);
    if (failure) {
        *error = outDir + ": " + failure.message();
        return false;
    }
    // Appending an empty part gives the folder a trailing separator, so the writers can add file
    // names with a plain +.
    const std::string folder = (std::filesystem::path(outDir) / "").string();
    for (FileWriter write : kFileWriters) {
        if (!write(content, folder, written, error)) {
            *error = (written->empty() ? std::string() : written->back() + ": ") + *error;
            return false;
        }
    }
    return true;
}

}  // namespace zlt::datagen
