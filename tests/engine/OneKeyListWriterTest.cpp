// "py_1key.dic" as the data build writes it: every list reads back through the engine's
// reader, and what the file cannot hold is refused.
#include "OneKeyListWriter.h"

#include <gtest/gtest.h>

#include "../common/TempFolder.h"
#include "OneKeyStrings.h"

namespace {

const std::string kBa = "\xB0\xD1";    // 把
const std::string kDe = "\xB5\xC4";    // 的
const std::string kZhi = "\xD6\xAE";   // 之

// The longest list is as many two-byte characters as fit while their byte length plus 2 stays
// within kOneKeyLineMaxBytes, so it is the largest list a line may hold. The lists sit on the
// adjoining letters b, c and d, and each must still read back whole.
TEST(OneKeyListWriter, EveryListReadsBackEvenWhenLettersFollowEachOther) {
    std::string longest;
    for (size_t i = 0; (i + 1) * kZhi.size() + 2 <= kOneKeyLineMaxBytes; ++i)
        longest += kZhi;
    const std::vector<OneKeyListEntry> entries = {{'b', kBa}, {'c', kDe}, {'d', kBa + kDe},
                                                  {'z', longest}};
    std::string text;
    std::string error;
    // WriteOneKeyList only builds the file text in memory, and SaveOneKeyList puts that text in
    // the folder. The check then goes through LoadOneKeyStrings on the saved file rather than on
    // the text.
    ASSERT_TRUE(WriteOneKeyList(entries, text, error)) << error;
    TempFolder folder;
    ASSERT_TRUE(SaveOneKeyList(folder.Folder(), text, error)) << error;

    OneKeyStrings strings;
    ASSERT_TRUE(LoadOneKeyStrings(folder.File(kOneKeyListFileName), strings));
    for (const OneKeyListEntry& entry : entries) {
        SCOPED_TRACE(entry.letter);
        const AString* read = OneKeyStringOf(strings, entry.letter);
        ASSERT_NE(nullptr, read);
        // Comparing byte length as well as bytes makes a lost or extra trailing byte fail.
        EXPECT_EQ(entry.chars, std::string(read->GetString(), read->GetByteLength()));
    }
    // A letter given no list still has an entry, and it reads back empty rather than null.
    EXPECT_EQ(0, OneKeyStringOf(strings, 'e')->GetByteLength());
}

TEST(OneKeyListWriter, RefusesWhatTheFileCannotHold) {
    struct Case {
        const char* name;
        std::vector<OneKeyListEntry> entries;
    };
    const Case kCases[] = {
        {"letter a has no list", {{'a', kBa}}},
        {"upper case", {{'B', kBa}}},
        {"letter twice", {{'b', kBa}, {'b', kDe}}},
        {"no characters", {{'b', ""}}},
        {"single-byte text", {{'b', "xy"}}},
        {"half a character", {{'b', kBa + "\xB0"}}},
        {"line too long", {{'b', std::string(31 * 2, '\xB0')}}},
    };
    // Each refused case must return false, give a message, and leave the output text exactly as it
    // was before the call.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string text = "kept";
        std::string error;
        EXPECT_FALSE(WriteOneKeyList(c.entries, text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ("kept", text);
    }
}

}  // namespace
