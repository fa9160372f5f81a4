// The character information text: its headings, stroke names, the common character set and
// the two positions the dialog formats between.
#include <gtest/gtest.h>

#include "CharToolsFixture.h"
#include "CodePage.h"
#include "EngineFixture.h"

namespace {

// Fixture for the character information text: the engine holds one character, 好, with the reading
// hao, the one-level parts 女子 and the definition good, plus 一, which is its own part and has no
// reading.
class CharInfo : public EngineFixture {
  protected:
    // The files are written before Open() and LoadCharParts() because both read the folder; the
    // base map gives each part its stroke digits, which the stroke line names.
    void SetUp() override {
        WriteReadings({{Gbk("好").c_str(), {"hao"}}});
        folder.Write("ch2py.bin", AsText(Ch2PyFileBytes({"好 hao"})));
        folder.Write(kCharPartsFileName, CharPartsFileText({{"好", "女子"}, {"一", "一"}}));
        folder.Write(kCharPartsBaseFileName,
                     CharPartsFileText({{"女", "531"}, {"子", "521"}, {"一", "1"}}));
        folder.Write(kZiDefinitionFileName, ZiDefinitionFileText({{"好", "good"}}));
        Open();
        engine.LoadCharParts(folder.Folder().c_str());
    }

    // Positions in CharInfoText are compared against this UTF-16 form, so the tests count them in
    // wide characters, not GBK bytes.
    std::u16string Wide(const AString& gbk) {
        return GbkToWideString(gbk, gbk.GetByteLength(), kCodePageGbk);
    }
};

TEST_F(CharInfo, PositionsMarkTheDefinitionHeadingAndTheCodeLine) {
    struct LanguageCase {
        int chnUi;
        const char* heading;
        const char* codeLine;
    };
    // The two cases cover both interface languages: ChnUI 1 gives the Chinese heading and code
    // line, 0 the English ones, for the same character and codes.
    const LanguageCase cases[] = {
        {1, "【字义】good", "\n\nGB码: BAC3    Unicode: 22909(597D)\n"},
        {0, "【Definition】 good", "\n\nGB Code: BAC3    Unicode: 22909(597D)\n"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.chnUi);
        settings[ImeIndex::ChnUI] = c.chnUi;
        // The text is rebuilt on each pass, so the heading language follows the setting made just
        // before.
        const CharInfoText info = engine.BuildCharInfoText(AString(Gbk("好").c_str()));
        const std::u16string wide = Wide(info.text);
        const std::u16string heading = Wide(AString(Gbk(c.heading).c_str()));
        const std::u16string codeLine = Wide(AString(Gbk(c.codeLine).c_str()));
        // definitionStart must point at the first character of the heading, so the heading and the
        // definition that follows it match there.
        EXPECT_EQ(heading, wide.substr(static_cast<size_t>(info.definitionStart), heading.size()));
        // The code line runs to the very end of the text, so everything from codeLineStart on must
        // equal it.
        EXPECT_EQ(codeLine, wide.substr(static_cast<size_t>(info.codeLineStart)));
    }
}

TEST_F(CharInfo, NamesStrokesAndTellsTheCharacterSet) {
    settings[ImeIndex::ChnUI] = 1;
    const std::string good = engine.BuildCharInfoText(AString(Gbk("好").c_str())).text.GetString();
    // Each part's digits become named strokes inside parentheses: 女 has 531 and 子 has 521.
    EXPECT_NE(std::string::npos, good.find(Gbk("【分解】女子\n【笔顺】(折丿一)(折丨一)\n\n\n")));
    EXPECT_NE(std::string::npos, good.find("2500 Common Character Set"));

    const std::string one = engine.BuildCharInfoText(AString(Gbk("一").c_str())).text.GetString();
    // With no reading the text opens with a space and the character itself, at offset 0.
    EXPECT_EQ(0u, one.find(" " + Gbk("一") + "\n\n"));  // no readings: the character itself
    EXPECT_NE(std::string::npos, one.find(Gbk("【笔顺】一\n")));  // one stroke, no parentheses
    EXPECT_NE(std::string::npos, one.find("Not Common Character"));
    // The character 一 is outside the common set, so this mark must not appear.
    EXPECT_EQ(std::string::npos, one.find(Gbk("ｖ")));
}

TEST_F(CharInfo, DefinitionsComeBackAfterTheDictionariesAreLoadedAgain) {
    settings[ImeIndex::ChnUI] = 0;
    const AString good(Gbk("好").c_str());
    const std::string definition = Gbk("【Definition】 good");
    ASSERT_NE(std::string::npos,
              std::string(engine.BuildCharInfoText(good).text.GetString()).find(definition));
    // A cancelled logoff closes the engine and loads it again.
    engine.Close();
    // Close() followed by Open() must load the definitions again, not keep a state that was
    // emptied.
    Open();
    EXPECT_NE(std::string::npos,
              std::string(engine.BuildCharInfoText(good).text.GetString()).find(definition));
}

TEST(CharInfoParts, NamesTheStrokeDigitsAndCopiesTheRest) {
    // Stroke digits 1 to 5 become stroke names, while 6, x and the leading character are copied as
    // they are; false gives the English heading.
    EXPECT_EQ(Gbk("【Parts】女一丨丿＼折6x\n"),
              std::string(FormatPartsText(AString((Gbk("女") + "123456x").c_str()), false)));
}

}  // namespace
