// The parts files' tables from decomposition lines: unencoded components replaced by their
// parts, basic components as stroke digits, cycles ended.
#include "CharPartsData.h"

#include <gtest/gtest.h>

#include <map>

#include "GbkCodePage.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

std::string ToGbk(const char* utf8) {
    std::u32string text;
    std::string out;
    EXPECT_TRUE(DecodeUtf8(utf8, &text));
    EXPECT_TRUE(Gbk().Encode(text, &out));
    return out;
}

std::map<std::string, std::string> AsMap(const std::vector<CharPartsPair>& pairs) {
    return {pairs.begin(), pairs.end()};
}

class CharPartsData : public testing::Test {
  protected:
    CharPartsTables Build(const char* lines) {
        return BuildCharParts(ReadDecompositionList(lines, &report), Gbk(), strokes, &report);
    }
    CharPartsReport report;
    std::unordered_map<char32_t, StrokeSequence> strokes = {
        {U'女', {4, 2, 0}}, {U'子', {4, 1, 0}}, {U'友', {0, 2, 4, 3}},
        {U'爫', {2, 3, 3, 2}}, {U'冖', {3, 4}}, {U'一', {0}}, {U'口', {1, 4, 0}},
        {U'包', {2, 4, 4, 0, 1, 4}},
    };
};

TEST_F(CharPartsData, CharactersListTheirGbkComponentsAndBasicOnesTheirStrokes) {
    const CharPartsTables tables = Build(
        "好:a(女,子)\n"
        "爱:d(37333,友)\n"          // a numeric id stands for 爫 over 冖
        "37333:d(爫,冖)\n"
        "一:c()\n"
        "一:me(一)\n"               // the list's self-reference: basic
        "女:lock(\xE3\x87\x9B,丆)\n"  // a stroke sign GBK lacks: basic
        "跑:a(\xE2\xBB\x8A,包)\n"     // ⻊ written as its raw code
        "\xE2\xBB\x8A:ml(足)\n"
        "bad line\n");
    const auto parts = AsMap(tables.parts);
    EXPECT_EQ(ToGbk("女子"), parts.at(ToGbk("好")));
    EXPECT_EQ(ToGbk("爫冖友"), parts.at(ToGbk("爱")));
    EXPECT_EQ(std::string("\xFE\x84") + ToGbk("包"), parts.at(ToGbk("跑")));
    EXPECT_EQ(0u, parts.count(ToGbk("一")));
    EXPECT_EQ(0u, parts.count(ToGbk("女")));
    const auto base = AsMap(tables.base);
    EXPECT_EQ("531", base.at(ToGbk("女")));
    EXPECT_EQ("3443", base.at(ToGbk("爫")));
    EXPECT_EQ("355125", base.at(ToGbk("包")));
    EXPECT_EQ(0u, base.count("\xFE\x84"));  // no strokes known: it stays as it is
    EXPECT_EQ(1u, report.malformedLines);
}

TEST_F(CharPartsData, ACycleOfComponentsIsCutSoExpansionEnds) {
    const CharPartsTables tables = Build(
        "好:a(女,子)\n"
        "女:a(子,口)\n"
        "子:a(女,一)\n");
    EXPECT_EQ(1u, report.cyclesBroken);
    const auto base = AsMap(tables.base);
    // Exactly one of the two lost its parts and became basic.
    const bool womanBasic = base.at(ToGbk("女")) == "531";
    const bool childBasic = base.at(ToGbk("子")) == "521";
    EXPECT_NE(womanBasic, childBasic);
}

TEST_F(CharPartsData, UnencodedPartsWithoutAWayToGbkLeaveTheCharacterBasic) {
    const CharPartsTables tables = Build(
        "好:a(女,99999)\n"  // an id with no line
        "妈:a(女,88888)\n"
        "88888:d(88888)\n");  // an id that names itself
    EXPECT_TRUE(tables.parts.empty());
}

}  // namespace
}  // namespace zlt::datagen
