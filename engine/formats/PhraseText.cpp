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

bool LoadPhraseText(const std::string& path, DataFileBuffer& text, std::string& error) {
    return LoadDataFile(path, kMinPhraseTextSize, text, error);
}
