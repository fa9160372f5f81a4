/*
 * Checks that WideCStringToNarrow encodes UTF-16 text in the given code page, with -1 giving the
 * same GBK bytes as 936, and leaves a narrow string.
 */
#include <gtest/gtest.h>

#include "WideCStringConvert.h"

namespace {

struct NarrowCase {
    const char* name;
    std::u16string text;
    int codePage;
    std::string want;
};

TEST(WideCStringToNarrow, ConvertsToTheCodePageWithGbkByDefault) {
    const NarrowCase cases[] = {
        {"GBK by default", u"\u4E2D\u6587", -1, "\xD6\xD0\xCE\xC4"},
        {"GBK named", u"a\u4E2D", 936, "a\xD6\xD0"},
        {"ASCII", u"abc", -1, "abc"},
        {"empty", u"", -1, ""},
    };
    for (const NarrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The "old" text shows the output is replaced rather than appended to, even when the input
        // is empty.
        AString out("old");
        WideCStringToNarrow(out, c.text, c.codePage);
        EXPECT_EQ(c.want, std::string(out.GetString(), out.GetByteLength()));
        EXPECT_FALSE(out.IsWide());
    }
}

}  // namespace
