/*
 * Searches GBK phrase data for a text, counting a match only when it starts at an even byte
 * offset, so that a two-byte character is never split across the match. FindPhrasesHolding walks a
 * flat list of zero-terminated phrases and appends each phrase that matches. The chosen entries
 * are joined into CRLF lines, and a temporary file name and an editor command line are built for
 * showing them.
 */
#include "SayingSearch.h"

#include <cstdio>
#include <cstring>

namespace {

// Returns false for an empty text or one longer than the entry. Otherwise it tries offsets 0, 2,
// 4, and so on: a 6-byte entry and a 2-byte text are compared at 0, 2 and 4 only.
bool HoldsAtEvenOffset(const char* entry, size_t entryLength, const char* text, size_t textLength) {
    if (textLength == 0 || textLength > entryLength) {
        return false;
    }
    for (size_t pos = 0; pos + textLength <= entryLength; pos += 2) {
        if (std::memcmp(entry + pos, text, textLength) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HoldsAtEvenOffset(const AString& entry, const AString& text) {
    return HoldsAtEvenOffset(entry.GetString(), static_cast<size_t>(entry.GetByteLength()),
                             text.GetString(), static_cast<size_t>(text.GetByteLength()));
}

int FindPhrasesHolding(const unsigned char* data, size_t size, const AString& text,
                       AStringArray& out) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const size_t textLength = static_cast<size_t>(text.GetByteLength());
    int found = 0;
    size_t pos = 0;
    // Stops at an empty phrase (a zero right at pos) or at the end of the data.
    while (pos < size && bytes[pos] != '\0') {
        // A last phrase without its zero ends at the end of the data.
        const void* zero = std::memchr(bytes + pos, '\0', size - pos);
        const size_t end = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
        if (HoldsAtEvenOffset(bytes + pos, end - pos, text.GetString(), textLength)) {
            out.Add(AString(static_cast<int>(end - pos), bytes + pos));
            ++found;
        }
        // Skips the terminating zero. When a phrase ran to the end of the data, pos becomes size +
        // 1 and the loop ends.
        pos = end + 1;
    }
    return found;
}

AString JoinEntries(const std::vector<AString>& entries) {
    AString joined;
    for (const AString& entry : entries) {
        joined += entry;
        joined += "\r\n";
    }
    return joined;
}

// The number prints in uppercase hexadecimal without padding: 255 gives FDSFF.TMP.
std::string DetailFileName(const std::string& folder, unsigned number) {
    char name[32];
    std::snprintf(name, sizeof name, "FDS%X.TMP", number);
    return folder + name;
}

// Both the editor path and the file path are quoted, and the three switches follow the file.
std::string DetailEditorCommand(const std::string& folder, const std::string& file) {
    return "\"" + folder + kDetailEditorName + "\" \"" + file + "\" -small -wrap -nosave";
}
