// Code pages through iconv, traditional-to-simplified conversion and the traditional forms.
#include <gtest/gtest.h>

#include "DoubleByteCodePage.h"
#include "ScriptConverter.h"
#include "TraditionalForms.h"

namespace zlt::datagen {
namespace {

// GBK and Big5 are loaded once for the whole suite into static pages shared by its tests.
class CodePages : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(s_gbk.Load("CP936", &error)) << error;
        ASSERT_TRUE(s_big5.Load("CP950", &error)) << error;
    }
    static DoubleByteCodePage s_gbk;
    static DoubleByteCodePage s_big5;
};
DoubleByteCodePage CodePages::s_gbk;
DoubleByteCodePage CodePages::s_big5;

// CodeOf returns the two-byte code with the lead byte high, or 0 when the page has no double-byte
// code. 〇 and 丂 exist only in GBK, while 𠀀 and ASCII 'a' give 0 on both pages.
TEST_F(CodePages, GivesLeadHighCodes) {
    struct Case { char32_t ch; std::uint16_t gbk; std::uint16_t big5; };
    const Case kCases[] = {
        {U'中', 0xD6D0, 0xA4A4}, {U'后', 0xBAF3, 0xA65A}, {U'後', 0xE1E1, 0xABE1},
        {U'〇', 0xA996, 0}, {U'丂', 0x8140, 0},  {U'𠀀', 0, 0}, {U'a', 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.ch));
        EXPECT_EQ(c.gbk, s_gbk.CodeOf(c.ch));
        EXPECT_EQ(c.big5, s_big5.CodeOf(c.ch));
    }
    EXPECT_EQ(21791u, s_gbk.Chars().size());
}

TEST_F(CodePages, EncodesWholeTextsOrFails) {
    std::string out;
    // ASCII is written as single bytes and other characters as two bytes, lead byte first. One
    // character the page cannot encode fails the whole call.
    ASSERT_TRUE(s_gbk.Encode(U"中a国", &out));
    EXPECT_EQ("\xD6\xD0" "a" "\xB9\xFA", out);
    EXPECT_FALSE(s_gbk.Encode(U"中😀", &out));
}

// The longest matching key wins: 乾燥 is converted as a whole, while 乾坤 falls back to 乾 and its
// first form 干. When two dictionaries share a key, the one added first wins, so 著作 keeps its form
// over 着作. Unknown text, including empty text, passes through unchanged.
TEST(ScriptConverter, TakesTheLongestKeyAndKeepsUnknownText) {
    ScriptConverter converter;
    converter.AddDictionary({{U"乾燥", {U"干燥"}}, {U"著作", {U"著作"}}});
    converter.AddDictionary({{U"乾", {U"干", U"乾"}}, {U"著", {U"着"}}, {U"國", {U"国"}},
                             {U"著作", {U"着作"}}});
    struct Case { const char32_t* in; const char32_t* out; };
    const Case kCases[] = {
        {U"乾燥", U"干燥"}, {U"著作", U"著作"},  // the phrase keeps its own form
        {U"乾坤", U"干坤"}, {U"看著", U"看着"}, {U"中國人", U"中国人"}, {U"", U""},
        {U"abc", U"abc"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(std::u32string(c.out), converter.Convert(c.in));
}

// For each simplified character, the first traditional form Big5 can encode is chosen, after
// mapping it through the Taiwan variants, so 里 leads to 裏 and then 裡. Unihan traditional variants
// cover characters the map lacks, such as 亸. A character missing from both map and Unihan, such as
// 中, becomes its own form when Big5 encodes it. 丂 gets no entry because neither 𠀀 nor 丂 has a Big5
// code.
TEST_F(CodePages, ChoosesTheFirstTraditionalFormBig5CanEncode) {
    CharacterMap simplifiedToTraditional = {
        {U'干', {U'幹', U'乾', U'干'}},
        {U'里', {U'裏', U'里'}},   // Big5 writes 裡 (Taiwan usage); 裏 only in an extension
        {U'丂', {U'𠀀'}},          // no form Big5 has: the character itself is tried next
    };
    CharacterMap taiwanVariants = {{U'裏', {U'裡'}}};
    UnihanData unihan;
    unihan[U'亸'].traditionalVariants = {U'嚲'};

    std::vector<TraditionalForm> forms =
        ChooseTraditionalForms(s_gbk, s_big5, simplifiedToTraditional, taiwanVariants, unihan);
    auto formOf = [&](char32_t ch) -> const TraditionalForm* {
        for (const TraditionalForm& form : forms) {
            if (form.simplified == ch)
                return &form;
        }
        return nullptr;
    };
    struct Case { char32_t simplified; char32_t traditional; std::uint16_t big5; };
    const Case kCases[] = {
        {U'干', U'幹', 0xB746}, {U'里', U'裡', 0xB8CC}, {U'中', U'中', 0xA4A4},
        {U'亸', U'嚲', 0xF3FE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.simplified));
        const TraditionalForm* form = formOf(c.simplified);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(c.traditional, form->traditional);
        EXPECT_EQ(c.big5, ValueOf(form->big5));
        // Each form also carries the simplified character's GBK code.
        EXPECT_EQ(s_gbk.CodeOf(c.simplified), ValueOf(form->gbk));
    }
    EXPECT_EQ(nullptr, formOf(U'丂'));
    EXPECT_EQ(nullptr, formOf(U'丨'));
}

}  // namespace
}  // namespace zlt::datagen
