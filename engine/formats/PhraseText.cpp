// The phrase texts are searched in place; this is the one bounded way to read one of them.
#include "PhraseText.h"

#include <cstring>

std::string_view PhraseAt(const uint8_t* text, size_t size, uint32_t offset) {
    if (text == nullptr || offset >= size) {
        return {};
    }
    const char* start = reinterpret_cast<const char*>(text + offset);
    const void* nul = std::memchr(start, 0, size - offset);
    const size_t length =
        nul == nullptr ? size - offset : static_cast<size_t>(static_cast<const char*>(nul) - start);
    return std::string_view(start, length);
}

bool CheckPhraseText(const uint8_t* text, size_t size, std::string& error) {
    if (size > kPhraseOffsetBound) {
        error = "larger than the index can address";
        return false;
    }
    if (size == 0 || text[size - 1] != 0) {
        error = "cut off inside its last phrase";
        return false;
    }
    return true;
}

bool LoadPhraseText(const std::string& path, DataFileBuffer& text, std::string& error) {
    DataFileBuffer loaded;
    if (!LoadDataFile(path, kMinPhraseTextSize, loaded, error)) {
        return false;
    }
    if (!CheckPhraseText(loaded.Data(), loaded.Size(), error)) {
        error = path + ": " + error;
        return false;
    }
    text = std::move(loaded);
    return true;
}
