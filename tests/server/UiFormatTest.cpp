/*
 * Checks that FormatUIString fills a translated format from the [UI_STR] section of the language's
 * ini file. It falls back to the English format when the lookup is turned off, when there is no
 * entry, or when the translation takes other arguments, and it cuts long results to a fixed limit.
 */
#include "UiFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "../common/TempFolder.h"

namespace {

class UiFormatTest : public testing::Test {
  protected:
    // Each test gets a fresh ui.ini in its own temporary folder. The second and third entries
    // deliberately take other arguments than their English keys.
    void SetUp() override {
        m_language.effectiveLanguage = kUiChineseSimplified;
        m_language.iniPath = m_dir
                                 .Write("ui.ini",
                                        "[UI_STR]\r\n"
                                        "Saved %d words.=Gespeichert: %d Woerter.\r\n"
                                        "Cannot open %s=%s fehlt, %s\r\n"
                                        "Pad %d=%n\r\n")
                                 .c_str();
    }

    TempFolder m_dir;
    UiLanguageState m_language;
};

TEST_F(UiFormatTest, TranslatedFormatIsFilledUnlessLookupIsOff) {
    EXPECT_STREQ("Gespeichert: 12 Woerter.",
                 FormatUIString(m_language, "Saved %d words.", 0, 12));
    // A third argument of 1 skips the lookup, so the English format is filled even though a
    // translation exists.
    EXPECT_STREQ("Saved 12 words.", FormatUIString(m_language, "Saved %d words.", 1, 12));
    EXPECT_STREQ("plain 7", FormatUIString(m_language, "plain %d", 0, 7));
}

TEST_F(UiFormatTest, ATranslationWithOtherConversionsIsNotUsed) {
    // One %s more than the caller passes, and a %n: both fall back to the English format.
    EXPECT_STREQ("Cannot open a.dic", FormatUIString(m_language, "Cannot open %s", 0, "a.dic"));
    EXPECT_STREQ("Pad 3", FormatUIString(m_language, "Pad %d", 0, 3));
}

TEST_F(UiFormatTest, LongResultsAreCutToTheLimit) {
    const std::string longWord(2000, 'x');
    // 2000 bytes plus the two brackets exceed the limit, so the text is cut at its end and still
    // begins with the bracket.
    const AString text = FormatUIString(m_language, "[%s]", 1, longWord.c_str());
    EXPECT_EQ(kFormattedUiTextMax, text.GetByteLength());
    EXPECT_EQ('[', static_cast<const char*>(text)[0]);
}

}  // namespace
