// The find-a-saying rules: matching at character boundaries, the walk over the flat phrase
// list, the copied text and the detail file and command.
#include <gtest/gtest.h>

#include <string>

#include "SayingSearch.h"

namespace {

// Every character here is two GBK bytes, so a match counts only at an even byte offset of the
// entry.
const char kTian[] = "\xCC\xEC";   // 天
const char kShang[] = "\xC9\xCF";  // 上
const char kRen[] = "\xC8\xCB";    // 人

TEST(SayingSearch, HoldsTheTextOnlyAtCharacterBoundaries) {
    struct Case { const char* name; std::string entry; std::string text; bool want; };
    const Case kCases[] = {
        {"at the start", std::string(kShang) + kRen, kShang, true},
        {"after one character", std::string(kTian) + kShang, kShang, true},
        {"two characters", std::string(kTian) + kShang + kRen, std::string(kShang) + kRen, true},
        // The bytes C9 C8 straddle 上 and 人: "\xCF\xC8" at offset 1 is no character.
        {"across a boundary", std::string(kShang) + kRen, "\xCF\xC8", false},
        {"absent", std::string(kTian) + kShang, kRen, false},
        {"longer than the entry", kTian, std::string(kTian) + kShang, false},
        {"empty text", kTian, "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, HoldsAtEvenOffset(AString(c.entry.c_str()), AString(c.text.c_str())));
    }
}

TEST(SayingSearch, WalksTheFlatPhraseListToItsEnd) {
    // Three zero-ended phrases, two of which hold 上 (天上 and 上人), in that order.
    const std::string phrases = std::string(kTian) + kShang + '\0' + kRen + kTian + '\0' +
                                kShang + kRen + '\0';
    struct Case { const char* name; std::string data; int want; };
    const Case kCases[] = {
        {"ended by zeros", phrases + std::string(4, '\0') + kShang + '\0', 2},
        {"ended by the data", phrases, 2},
        {"last phrase without its zero", phrases + kShang, 3},
        {"empty data", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AStringArray found;
        const int count = FindPhrasesHolding(reinterpret_cast<const unsigned char*>(c.data.data()),
                                             c.data.size(), AString(kShang), found);
        EXPECT_EQ(c.want, count);
        ASSERT_EQ(c.want, found.GetSize());
        if (count > 0) {
            EXPECT_EQ(std::string(kTian) + kShang, std::string(found[0].GetString()));
        }
    }
}

TEST(SayingSearch, CopiedTextAndDetailFile) {
    // Every entry, the last included, ends in CRLF; no entries give empty text.
    EXPECT_EQ(std::string("a\r\nbc\r\n"), std::string(JoinEntries({AString("a"), AString("bc")}).GetString()));
    EXPECT_TRUE(JoinEntries({}).IsEmpty());
    EXPECT_EQ("C:\\srv\\FDS1.TMP", DetailFileName("C:\\srv\\", 1));
    // The number is written in hex after FDS, so 26 becomes 1A.
    EXPECT_EQ("C:\\srv\\FDS1A.TMP", DetailFileName("C:\\srv\\", 26));
    // Both paths are quoted, since the folder may hold spaces, and the editor flags follow the
    // file.
    EXPECT_EQ("\"C:\\my srv\\perwik.exe\" \"C:\\my srv\\FDS2.TMP\" -small -wrap -nosave",
              DetailEditorCommand("C:\\my srv\\", "C:\\my srv\\FDS2.TMP"));
}

}  // namespace
