// The one-key list file, written line by line in the shape its reader expects.
#include "OneKeyListWriter.h"

#include <cstdint>
#include <set>

#include "DataFileIo.h"

namespace {

// Checks one-key entries and builds the file's text in memory; saving it is a separate step.
// WriteOneKeyList passes every entry, in order, through CheckEntry with one shared set of letters
// seen, and stops at the first fault with its reason.
constexpr char kFirstLetter = 'b';
constexpr char kLastLetter = 'z';
constexpr const char* kLineEnd = "\r\n";
constexpr size_t kLineEndBytes = 2;
constexpr uint8_t kMinGbkLead = 0x81;

bool IsTwoByteText(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i += 2) {
        // Only the first byte of each pair is range-checked; the second just must not be NUL. An
        // odd size such as 3 bytes is already refused above.
        if (static_cast<uint8_t>(text[i]) < kMinGbkLead || text[i + 1] == 0) {
            return false;
        }
    }
    return true;
}

bool CheckEntry(const OneKeyListEntry& entry, std::set<char>& seen, std::string& error) {
    const std::string letter(1, entry.letter);
    if (entry.letter < kFirstLetter || entry.letter > kLastLetter) {
        error = "letter '" + letter + "' is not one of b to z";
        return false;
    }
    // A false second from insert means an earlier entry already had this letter.
    if (!seen.insert(entry.letter).second) {
        error = "letter '" + letter + "' is listed twice";
        return false;
    }
    if (!IsTwoByteText(entry.chars)) {
        error = "letter '" + letter + "': no characters or not two-byte ones";
        return false;
    }
    // Characters take an even number of bytes, so at most 60 bytes (30 characters) fit: 60 plus CR
    // LF is 62, while 62 plus 2 would be 64, over 63.
    if (entry.chars.size() + kLineEndBytes > kOneKeyLineMaxBytes) {
        error = "letter '" + letter + "': " + std::to_string(entry.chars.size()) +
                " bytes of characters do not fit one line";
        return false;
    }
    return true;
}

}  // namespace

bool WriteOneKeyList(const std::vector<OneKeyListEntry>& entries, std::string& text,
                     std::string& error) {
    std::set<char> seen;
    std::string written;
    for (const OneKeyListEntry& entry : entries) {
        if (!CheckEntry(entry, seen, error)) {
            return false;
        }
        // The empty line takes the place of the second text line, so the next letter line
        // is read as a letter and not as this letter's text.
        written += std::string(1, entry.letter) + kLineEnd + entry.chars + kLineEnd + kLineEnd;
    }
    // Assigned only after every entry passed, so a refusal leaves the caller's text unchanged.
    text = std::move(written);
    return true;
}

bool SaveOneKeyList(const std::string& folder, const std::string& text, std::string& error) {
    return SaveDataFile(folder + kOneKeyListFileName,
                        reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}
