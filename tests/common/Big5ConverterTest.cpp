// "gbk2b5.bin" written by its writer and read back, and the GBK-to-Big5 conversion with its
// context rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "CodePage.h"
#include "FileBytes.h"
#include "GbkBig5Converter.h"
#include "TempFolder.h"
#include "Utf8.h"

namespace {

constexpr GbkCode G(uint16_t v) {
    return static_cast<GbkCode>(v);
}
constexpr Big5Code B(uint16_t v) {
    return static_cast<Big5Code>(v);
}

// A few real pairs (里 as the shipped table gives it, which settles none of its words), and 口 (GBK
// A1F5, the square) whose Big5 form is the very code that also marks "no Big5 form".
const std::vector<GbkBig5Mapping> kSmallTable = {
    {G(0xB0AE), B(0xB752)},  // 爱 -> 愛
    {G(0xB9FA), B(0xB0EA)},  // 国 -> 國
    {G(0xA1F5), B(0xA1BC)},  // □ -> □
    {G(0xC0EF), B(0xB8CC)},  // 里 -> 裡, as the shipped table has it
    {G(0xCFB5), B(0xA874)},  // 系 -> 系
    {G(0x8140), B(0x8E69)},  // first entry of the table
    {G(0xFEFE), B(0xF9FE)},  // last entry of the table
};

TEST(GbkBig5Table, WriterLaysEntriesOutBigEndianByLeadAndTrail) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteGbkBig5Table(kSmallTable, bytes, error)) << error;
    ASSERT_EQ(48132u, bytes.size());
    // 爱 B0AE: ((0xB0 - 0x81) * 191 + (0xAE - 0x40)) * 2 = 18174
    EXPECT_EQ(0xB7, bytes[18174]);
    EXPECT_EQ(0x52, bytes[18175]);
    EXPECT_EQ(0x8E, bytes[0]);
    EXPECT_EQ(0x69, bytes[1]);
    EXPECT_EQ(0xF9, bytes[48130]);
    EXPECT_EQ(0xFE, bytes[48131]);
    EXPECT_EQ(0, bytes[2]) << "characters not listed stay unmapped";
}

TEST(GbkBig5Table, RoundTripGivesEveryMappingBack) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteGbkBig5Table(kSmallTable, bytes, error));
    GbkBig5Table table;
    ASSERT_TRUE(ReadGbkBig5Table(bytes, table, error)) << error;
    for (const GbkBig5Mapping& m : kSmallTable) {
        EXPECT_EQ(m.big5, table.Lookup(m.gbk)) << std::hex << ValueOf(m.gbk);
    }
    EXPECT_EQ(std::nullopt, table.Lookup(G(0xB0A1)));
}

struct BadWriteCase {
    const char* name;
    GbkBig5Mapping mapping;
};

TEST(GbkBig5Table, WriterRejectsMappingsTheTableCannotHold) {
    const BadWriteCase cases[] = {
        {"lead 80", {G(0x8040), B(0xA440)}},
        {"lead FF", {G(0xFF40), B(0xA440)}},
        {"trail 3F", {G(0xB03F), B(0xA440)}},
        {"trail FF", {G(0xB0FF), B(0xA440)}},
        {"Big5 code that reads as unmapped", {G(0xB0A1), B(0x4041)}},
    };
    for (const BadWriteCase& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(WriteGbkBig5Table({c.mapping}, bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

class GbkBig5ConverterTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SaveGbkBig5TableFile(m_folder.File("gbk2b5.bin"), kSmallTable, error)) << error;
    }
    TempFolder m_folder;
};

struct CharCase {
    const char* name;
    uint16_t gbk;
    uint16_t wantBig5;
    bool wantMapped;
};

TEST_F(GbkBig5ConverterTest, ConvertsMappedUnmappedAndOutOfRangeCharacters) {
    const CharCase cases[] = {
        {"mapped", 0xB0AE, 0xB752, true},
        {"first entry", 0x8140, 0x8E69, true},
        {"last entry", 0xFEFE, 0xF9FE, true},
        {"a real character coded like the mark", 0xA1F5, 0xA1BC, true},
        {"unmapped entry", 0xB0A1, 0xA1BC, false},
        {"lead byte 80", 0x80A1, 0xA1BC, false},
        {"trail byte FF", 0xB0FF, 0xA1BC, false},
        {"trail byte 3F", 0xB03F, 0xA1BC, false},
        {"ASCII", 0x0041, 0xA1BC, false},
    };
    GbkBig5Converter converter(m_folder.Folder());
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Big5Conversion got = converter.GbkToBig5Char(G(c.gbk));
        EXPECT_EQ(c.wantBig5, ValueOf(got.code));
        EXPECT_EQ(c.wantMapped, got.isMapped);
    }
    EXPECT_TRUE(converter.IsLoaded()) << "the first conversion loads the table";
}

// Neighbours given as text: the characters before and after the one converted.
struct ContextCase {
    const char* name;
    uint16_t gbk;
    uint16_t prev2, prev1, next1, next2;
    uint16_t wantBig5;
};

TEST_F(GbkBig5ConverterTest, ContextRulesPickTheTraditionalForm) {
    const ContextCase cases[] = {
        {"皇后", 0xBAF3, 0, 0xBBCA, 0, 0, 0xA65A},
        {"母后", 0xBAF3, 0, 0xC4B8, 0, 0, 0xA65A},
        {"皇太后", 0xBAF3, 0xBBCA, 0xCCAB, 0, 0, 0xA65A},
        {"太后", 0xBAF3, 0, 0xCCAB, 0, 0, 0xABE1},
        {"以后", 0xBAF3, 0, 0xD2D4, 0, 0, 0xABE1},
        {"後 alone", 0xE1E1, 0, 0, 0, 0, 0xABE1},
        {"关系", 0xCFB5, 0, 0xB9D8, 0, 0, 0xAB59},
        {"系统", 0xCFB5, 0, 0, 0xCDB3, 0, 0xA874},
        {"系 alone: the table", 0xCFB5, 0, 0, 0, 0, 0xA874},
        {"注册", 0xD7A2, 0, 0, 0xB2E1, 0, 0xB5F9},
        {"附注", 0xD7A2, 0, 0xB8BD, 0, 0, 0xB5F9},
        {"赞美", 0xD4DE, 0, 0, 0xC3C0, 0, 0xC667},
        {"赞不绝", 0xD4DE, 0, 0, 0xB2BB, 0xBEF8, 0xC667},
        {"称赞", 0xD4DE, 0, 0xB3C6, 0, 0, 0xC667},
        {"面条", 0xC3E6, 0, 0, 0xCCF5, 0, 0xC4D1},
        {"吃面", 0xC3E6, 0, 0xB3D4, 0, 0, 0xC4D1},
        {"面食", 0xC3E6, 0, 0, 0xCAB3, 0, 0xC4D1},
        {"前面食", 0xC3E6, 0, 0xC7B0, 0xCAB3, 0, 0xADB1},
        {"面 alone, not in the table", 0xC3E6, 0, 0, 0, 0, 0xADB1},
        {"麺", 0xFC4D, 0, 0, 0, 0, 0xC4D1},
        {"槃", 0x9884, 0, 0, 0, 0, 0xBA6E},
    };
    GbkBig5Converter converter(m_folder.Folder());
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Big5Neighbours around{G(c.prev1), G(c.prev2), G(c.next1), G(c.next2)};
        const Big5Conversion got = converter.GbkToBig5Char(G(c.gbk), around);
        EXPECT_EQ(c.wantBig5, ValueOf(got.code));
        EXPECT_TRUE(got.isMapped);
    }
}

// The GBK codes of UTF-8 text whose characters are all two-byte GBK characters.
std::vector<GbkCode> GbkCodesOf(const std::string& utf8) {
    const std::u16string wide = DecodeUtf8ToUtf16(utf8.data(), utf8.size());
    AString gbk;
    EXPECT_TRUE(WideToMultiByte(wide.data(), static_cast<int>(wide.size()), gbk, kCodePageGbk));
    std::vector<GbkCode> codes;
    const auto* bytes = reinterpret_cast<const uint8_t*>(gbk.GetString());
    for (int i = 0; i + 1 < gbk.GetByteLength(); i += 2) {
        codes.push_back(MakeGbkCode(bytes[i], bytes[i + 1]));
    }
    return codes;
}

GbkCode CodeAt(const std::vector<GbkCode>& codes, size_t at, int offset) {
    const auto i = static_cast<std::ptrdiff_t>(at) + offset;
    return i < 0 || i >= static_cast<std::ptrdiff_t>(codes.size()) ? GbkCode{}
                                                                   : codes[static_cast<size_t>(i)];
}

// 里 is the unit of length (and a lane) and stays 里; as "inside" it becomes 裏. The table
// alone cannot tell them apart: it gives 裡 for every 里.
TEST_F(GbkBig5ConverterTest, LiKeepsItsFormAsAUnitOfLengthAndBecomesInsideOtherwise) {
    constexpr uint16_t kLi = 0xA8BD;
    constexpr uint16_t kInside = 0xF9D8;  // 裏
    const struct {
        const char* text;  // the first 里 is converted
        uint16_t wantBig5;
    } cases[] = {
        {"公里", kLi},       {"三里", kLi},         {"千里", kLi},         {"五百里", kLi},
        {"英里", kLi},       {"邻里", kLi},         {"海里", kLi},         {"十海里", kLi},
        {"里程", kLi},       {"里程碑", kLi},       {"里巷", kLi},         {"里", kLi},
        {"这里", kInside},   {"哪里", kInside},     {"家里", kInside},     {"心里话", kInside},
        {"里面", kInside},   {"里边", kInside},     {"三里面", kInside},   {"两里头", kInside},
        {"大海里", kInside}, {"海里的鱼", kInside}, {"这里程序", kInside},
    };
    constexpr GbkCode kLiCode = MakeGbkCode(0xC0, 0xEF);
    GbkBig5Converter converter(m_folder.Folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<GbkCode> codes = GbkCodesOf(c.text);
        const size_t at = std::find(codes.begin(), codes.end(), kLiCode) - codes.begin();
        ASSERT_LT(at, codes.size());
        const Big5Neighbours around{CodeAt(codes, at, -1), CodeAt(codes, at, -2),
                                    CodeAt(codes, at, 1), CodeAt(codes, at, 2)};
        const Big5Conversion got = converter.GbkToBig5Char(kLiCode, around);
        EXPECT_EQ(c.wantBig5, ValueOf(got.code));
        EXPECT_TRUE(got.isMapped);
    }
}

TEST(MapSpecialChar, LeavesOrdinaryCharactersToTheTable) {
    EXPECT_EQ(std::nullopt, MapSpecialChar(G(0xB0AE), {}));
    EXPECT_EQ(std::nullopt, MapSpecialChar(G(0xCFB5), {}));
    EXPECT_EQ(B(0xADB1), MapSpecialChar(G(0xC3E6), {}));
}

struct BadFileCase {
    const char* name;
    size_t size;  // SIZE_MAX: no file at all
};

// A missing or damaged table leaves the converter empty and says why; only the context
// rules still convert.
TEST(GbkBig5Converter, MissingOrWrongSizeTableLeavesItEmpty) {
    const BadFileCase cases[] = {
        {"missing", SIZE_MAX},    {"empty", 0}, {"short", 100}, {"one byte short", 48131},
        {"one byte long", 48133},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.size != SIZE_MAX) {
            folder.Write("gbk2b5.bin", std::string(c.size, '\xB7'));
        }
        GbkBig5Converter converter(folder.Folder());
        EXPECT_FALSE(converter.LoadGbkToBig5());
        EXPECT_FALSE(converter.IsLoaded());
        EXPECT_NE(std::string::npos, converter.LoadError().find("gbk2b5.bin"));
        // The start-up check refuses the same files for the same reason, without reading.
        GbkBig5Converter checked(folder.Folder());
        EXPECT_FALSE(checked.CheckGbkToBig5());
        EXPECT_EQ(converter.LoadError(), checked.LoadError());
        const Big5Conversion got = converter.GbkToBig5Char(G(0x8140));
        EXPECT_FALSE(got.isMapped);
        EXPECT_EQ(0xA1BC, ValueOf(got.code));
        EXPECT_TRUE(converter.GbkToBig5Char(G(0xC3E6)).isMapped) << "面 is settled by a rule";
    }
}

// The start-up path: the file is only checked, and the first conversion reads it.
TEST_F(GbkBig5ConverterTest, ACheckedTableIsReadAtTheFirstConversion) {
    GbkBig5Converter converter(m_folder.Folder());
    ASSERT_TRUE(converter.CheckGbkToBig5());
    EXPECT_EQ("", converter.LoadError());
    const Big5Conversion got = converter.GbkToBig5Char(G(0xB0AE));
    EXPECT_TRUE(got.isMapped);
    EXPECT_EQ(0xB752, ValueOf(got.code));
}

TEST_F(GbkBig5ConverterTest, FreeEmptiesAndTheNextConversionReloads) {
    GbkBig5Converter converter(m_folder.Folder());
    ASSERT_TRUE(converter.LoadGbkToBig5());
    converter.FreeGbkToBig5();
    EXPECT_FALSE(converter.IsLoaded());
    EXPECT_TRUE(converter.GbkToBig5Char(G(0xB9FA)).isMapped);
    EXPECT_TRUE(converter.IsLoaded());
}

}  // namespace
