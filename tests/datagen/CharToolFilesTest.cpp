// The character tools' data: definitions taken from Unihan lines, and the CC-CEDICT text cut
// out of its module file.
#include "CharToolFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "DataScramble.h"
#include "GbkCodePage.h"

namespace zlt::datagen {
namespace {

TEST(CharToolFiles, DefinitionsOfGbkHanByCodeWithUnwritableTextReplaced) {
    const std::string unihan =
        "# comment\n"
        "U+56FD\tkDefinition\tnation, country\n"          // 国 B9FA
        "U+4E2D\tkMandarin\tzhōng\n"                      // another field
        "U+4E2D\tkDefinition\tcentral; center, middle\n"  // 中 D6D0
        "U+20000\tkDefinition\tnot in GBK\n"
        "U+3400\tkDefinition\tnot in GBK either\n"
        "U+963F\tkDefinition\tKorean \xE1\x84\x80 sound\r\n"  // 阿 B0A2, a Hangul letter
        "U+XYZ\tkDefinition\tmalformed\n";
    CharToolReport report;
    // Only kDefinition lines of characters GBK encodes give lines. They come out in GBK code order
    // (B0A2, B9FA, D6D0), not in input order. The malformed code point line is skipped.
    const std::vector<ZiDefinitionLine> lines = DefinitionLines(unihan, Gbk(), &report);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(MakeGbkPairKey(0xB0, 0xA2), lines[0].character);
    // The Hangul letter, which GBK cannot write, becomes a question mark, and the trailing
    // carriage return is not kept.
    EXPECT_EQ("Korean ? sound", lines[0].definition);
    EXPECT_EQ(MakeGbkPairKey(0xB9, 0xFA), lines[1].character);
    EXPECT_EQ(MakeGbkPairKey(0xD6, 0xD0), lines[2].character);
    EXPECT_EQ("central; center, middle", lines[2].definition);
    EXPECT_EQ(3u, report.definitions);
    // Only the one definition with a replaced letter counts here, out of the three written.
    EXPECT_EQ(1u, report.definitionsWithReplacedText);
}

struct ModuleCase {
    const char* name;
    std::string module;
    bool ok;
    const char* want;
};

TEST(CharToolFiles, CedictIsTheModulesTemplateTextUnchanged) {
    // The text between the backticks of module.exports is taken byte for byte. A backslash escape,
    // a ${ substitution, a missing module or a missing closing backtick each make the call fail.
    const ModuleCase cases[] = {
        {"plain", "module.exports = `# head\n中 中 [zhong1] /middle/`;", true,
         "# head\n中 中 [zhong1] /middle/"},
        {"final line end", "module.exports = `a\n`;\n", true, "a\n"},
        {"escape", "module.exports = `a\\nb`;", false, ""},
        {"substitution", "module.exports = `a${b}`;", false, ""},
        {"no module", "# CC-CEDICT\n", false, ""},
        {"cut short", "module.exports = `abc", false, ""},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cedict;
        std::string error;
        EXPECT_EQ(c.ok, TemplateTextOfModule(c.module, &cedict, &error));
        if (c.ok) {
            EXPECT_EQ(c.want, cedict);
        } else {
            // On failure only the error is checked, not what was left in the output.
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace zlt::datagen
