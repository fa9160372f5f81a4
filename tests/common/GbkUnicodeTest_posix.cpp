// The native GBK conversions by the table against the C library's converter they stand in
// for: the same units and bytes for every code, every unit, broken text and short room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePage.h"
#include "CodePageBackend.h"
#include "CodePageIconv.h"
#include "GbkUnicode.h"

namespace {

constexpr int kRoom = 8;

std::u16string Decode(bool byTable, const std::string& bytes, int room = kRoom) {
    std::vector<char16_t> out(static_cast<size_t>(room) + 1, u'\xFFFF');
    const int count = static_cast<int>(bytes.size());
    const int n = byTable ? DecodeToUtf16(kCodePageGbk, bytes.data(), count, out.data(), room)
                          : IconvDecodeToUtf16(kCodePageGbk, bytes.data(), count, out.data(), room);
    return std::u16string(out.data(), static_cast<size_t>(n));
}

std::string Encode(bool byTable, const std::u16string& units, int room = kRoom) {
    std::vector<char> out(static_cast<size_t>(room) + 1, '\x7F');
    const int count = static_cast<int>(units.size());
    const int n = byTable
                      ? EncodeFromUtf16(kCodePageGbk, units.data(), count, out.data(), room)
                      : IconvEncodeFromUtf16(kCodePageGbk, units.data(), count, out.data(), room);
    return std::string(out.data(), static_cast<size_t>(n));
}

std::string Hex(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        text += std::to_string(static_cast<unsigned char>(c)) + " ";
    }
    return text;
}

}  // namespace

// Every byte alone and every pair, each also followed by a letter (what comes after a byte
// that starts no character must read as before).
TEST(GbkUnicode, DecodesEveryCodeAsTheConverterDoes) {
    int characters = 0;
    for (int first = 0; first < 0x100; ++first) {
        const std::string alone(1, static_cast<char>(first));
        ASSERT_EQ(Decode(false, alone), Decode(true, alone)) << first;
        ASSERT_EQ(Decode(false, alone + "A"), Decode(true, alone + "A")) << first;
        for (int second = 0; second < 0x100; ++second) {
            const std::string pair = alone + static_cast<char>(second);
            ASSERT_EQ(Decode(false, pair + "A"), Decode(true, pair + "A")) << Hex(pair);
            characters += first >= kGbkFirstLead && Decode(true, pair).size() == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(21791, characters);  // the two-byte characters of GBK
}

TEST(GbkUnicode, EncodesEveryUnitAsTheConverterDoes) {
    for (int unit = 0; unit < 0x10000; ++unit) {
        const std::u16string text{static_cast<char16_t>(unit), u'A'};
        ASSERT_EQ(Encode(false, text), Encode(true, text)) << unit;
    }
}

// Texts that break off, surrogate pairs GBK lacks, and every room from one unit or byte up:
// the conversion stops where the converter stops.
TEST(GbkUnicode, BrokenTextAndShortRoomAsTheConverterDoes) {
    const std::string byteTexts[] = {
        "\xD6\xD0\xB9\xFA",          // two characters
        "a\xD6",                     // a lead byte at the end
        "\xD6\x30\xB9\xFA",          // a lead byte before a byte no trail
        "\x80\xFF\x81\x7F\xFE\xFE",  // the euro sign, no character, a skipped trail, the last
        "\xA1\xA1x\xD6\xD0y",
    };
    for (const std::string& bytes : byteTexts) {
        for (int room = 1; room <= kRoom; ++room) {
            ASSERT_EQ(Decode(false, bytes, room), Decode(true, bytes, room))
                << Hex(bytes) << " room " << room;
        }
    }
    const std::u16string unitTexts[] = {
        u"\u4E2D\u56FD",
        u"a\U0001F600b",  // a pair GBK lacks
        u"\xD83D"
        u"a\xDE00",  // lone surrogates
        u"\u20AC\u00B7\u30FB\uFFFF",
        u"x\xD83D",  // a high surrogate at the end
    };
    for (const std::u16string& units : unitTexts) {
        for (int room = 1; room <= kRoom; ++room) {
            ASSERT_EQ(Encode(false, units, room), Encode(true, units, room)) << "room " << room;
        }
    }
}

TEST(GbkUnicode, PairsAndUnitsMapBothWays) {
    EXPECT_EQ(u'\u4E2D', GbkPairToUnit(0xD6, 0xD0));
    EXPECT_EQ(0xD0D6, UnitToGbkBytes(u'\u4E2D'));
    EXPECT_EQ(kGbkEuroByte, UnitToGbkBytes(kGbkEuroUnit));
    EXPECT_EQ(0, GbkPairToUnit(0x81, 0x7F));
    EXPECT_EQ(0, GbkPairToUnit(0xFF, 0xA1));
    EXPECT_EQ(0, UnitToGbkBytes(u'\xFFFF'));
}

namespace {

std::string EncodeUtf8(bool byOwnEncoder, const std::u16string& units, int room) {
    std::vector<char> out(static_cast<size_t>(room) + 1, '\x7F');
    const int count = static_cast<int>(units.size());
    const int n = byOwnEncoder
                      ? EncodeFromUtf16(kCodePageUtf8, units.data(), count, out.data(), room)
                      : IconvEncodeFromUtf16(kCodePageUtf8, units.data(), count, out.data(), room);
    return std::string(out.data(), static_cast<size_t>(n));
}

}  // namespace

// UTF-8 output, which the query tool writes, is encoded without iconv too: the same bytes
// for every unit (each between letters), pairs, lone surrogates and every room.
TEST(GbkUnicode, Utf8OutputAsTheConverterGivesIt) {
    for (int unit = 0; unit < 0x10000; ++unit) {
        const std::u16string text{u'a', static_cast<char16_t>(unit), u'b'};
        ASSERT_EQ(EncodeUtf8(false, text, kRoom), EncodeUtf8(true, text, kRoom)) << unit;
    }
    const std::u16string texts[] = {
        u"\u4E2D\u00E9x",
        u"a\U0001F600b\U0010FFFF",
        u"\xD83D"
        u"a\xDE00",
        u"x\xD83D",
        u"\xDBFF\xDFFF\xD800\xDC00",
    };
    for (const std::u16string& units : texts) {
        for (int room = 1; room <= kRoom + 4; ++room) {
            ASSERT_EQ(EncodeUtf8(false, units, room), EncodeUtf8(true, units, room))
                << "room " << room;
        }
    }
}
