// Reading and checking the phrase files through their formats' readers.
#include "PhraseFileLoads.h"

#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// True when every entry of the index points at a phrase of the texts; false with the reason.
bool FitsTexts(const KeyBlockSpan& span,
               const std::string& path,
               const PhraseStartBits* phraseStarts,
               const std::string& textPath,
               std::string& error,
               const KeyStarts* starts,
               std::vector<uint32_t>* unlisted) {
    if (phraseStarts == nullptr ||
        CheckIndexAgainstText(span, *phraseStarts, error, starts, unlisted)) {
        return true;
    }
    error = path + ": " + error + " (refused: it does not match " + textPath + ")";
    return false;
}

}  // namespace

PhraseTextLoad ReadPhraseTextFile(const std::string& path) {
    PhraseTextLoad load;
    load.loaded = LoadPhraseText(path, load.text, load.error);
    return load;
}

std::unique_ptr<const PhraseStartBits> FindPhraseStarts(const DataFileBuffer& text) {
    if (text.IsEmpty()) {
        return nullptr;
    }
    return std::make_unique<const PhraseStartBits>(text.Data(), text.Size());
}

PhraseIndexLoad ReadPinyinIndexFile(const std::string& path,
                                    uint16_t width,
                                    const PhraseStartBits* phraseStarts,
                                    const std::string& textPath) {
    PhraseIndexLoad load;
    load.width = width;
    load.buckets = std::make_unique<BucketTable>();
    load.fits =
        LoadPinyinIndex(path, load.index, load.width, *load.buckets, load.error, &load.starts) &&
        FitsTexts(PinyinIndexBlocks(load.index.Data(), load.index.Size(), load.width), path,
                  phraseStarts, textPath, load.error, &load.starts, &load.unlisted);
    return load;
}

PhraseIndexLoad ReadInitialsIndexFile(const std::string& path,
                                      const PhraseStartBits* phraseStarts,
                                      const std::string& textPath) {
    PhraseIndexLoad load;
    load.width = kWideEntryWidth;
    load.buckets = std::make_unique<BucketTable>();
    // Listed for the check only: its entries are then walked without stepping over them twice.
    load.fits = LoadInitialsIndex(path, load.index, *load.buckets, load.error, &load.starts) &&
                FitsTexts(InitialsIndexBlocks(load.index.Data(), load.index.Size()), path,
                          phraseStarts, textPath, load.error, &load.starts, nullptr);
    load.starts = KeyStarts();
    return load;
}
