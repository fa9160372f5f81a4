/*
 * Table tests for three text rules. The first copies a pinyin prefix by counting letters but not
 * apostrophes. The second splits a menu text at its first tab into a label and a key name, turning
 * key names into symbols. The third sorts virtual key codes into paging back, paging forward or
 * neither.
 */
#include "UiTextRules.h"

#include <gtest/gtest.h>

namespace {

TEST(UiTextRules, PrefixCountsAllButApostrophes) {
    struct Case { const char* pinyin; int count; const char* want; };
    const Case cases[] = {
        {"xi'an", 2, "xi"},
        {"xi'an", 3, "xi'a"},
        {"xi'an", 4, "xi'an"},
        {"xi'an", 9, "xi'an"},
        {"xi'an", 0, ""},
        {"", 3, ""},
        {"'a", 1, "'a"},
        {"a''b", 2, "a''b"},
    };
    // An apostrophe is copied along when it sits before or between counted letters, so 'a with 1
    // gives 'a. But xi'an with 2 stops before its apostrophe, and a count past the end gives the
    // whole text.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pinyin << " " << c.count);
        EXPECT_EQ(c.want, CopyPrefixIgnoringQuotes(c.pinyin, c.count));
    }
}

TEST(UiTextRules, KeyNameSplitsAtFirstTabAndNamesKeysBySymbol) {
    struct Case {
        const char* name;
        std::u16string text;
        bool chinese;
        std::u16string label;
        std::u16string key;
        bool replaced;
    };
    const Case cases[] = {
        {"no tab", u"Manage Word-Base", false, u"Manage Word-Base", u"", false},
        {"empty", u"", true, u"", u"", false},
        {"plain key", u"Clear\tEsc", false, u"Clear", u"Esc", false},
        {"second tab stays", u"A\tB\tC", false, u"A", u"B\tC", false},
        {"arrows", u"Move\tLeftArrow/RightArrow", false, u"Move", u"\u2190/\u2192", true},
        {"right alt english", u"Mode\tRight Alt", false, u"Mode", u"Right Alt", false},
        {"right alt chinese", u"Mode\tRight Alt", true, u"Mode", u"\u53f3Alt", true},
        {"arrow in label kept", u"LeftArrow\tF9", false, u"LeftArrow", u"F9", false},
    };
    // Only the part after the first tab is rewritten. Arrow names become arrow symbols whatever
    // the language, Right Alt changes only when chinese is true, and replaced reports whether any
    // rewrite happened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuTextParts parts = GetKeyName(c.text, c.chinese);
        EXPECT_EQ(c.label, parts.label);
        EXPECT_EQ(c.key, parts.keyText);
        EXPECT_EQ(c.replaced, parts.replaced);
    }
}

TEST(UiTextRules, NavigationKeysPageBackOrForward) {
    struct Case { int vk; int want; };
    const Case cases[] = {
        {0x21, 1}, {0x24, 1}, {0x25, 1}, {0x26, 1},  // PgUp Home Left Up
        {0x22, 2}, {0x23, 2}, {0x27, 2}, {0x28, 2},  // PgDn End Right Down
        {0x2D, 0}, {'A', 0}, {0, 0},                  // Insert, a letter
    };
    // 1 means page back, 2 page forward, and 0 a key that does not page, including code 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(c.want, ClassifyNavKey(c.vk));
    }
}

}  // namespace
