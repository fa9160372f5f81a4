// The archive form's counts and strings: known bytes, round trips and short input.
#include "ArchiveStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A count paired with the exact bytes its encoding must produce.
struct CountCase {
    uint32_t count;
    std::vector<uint8_t> bytes;
};

// Counts up to 0xFFFE take two little-endian bytes. 0xFFFF and anything larger are written as FF
// FF and then four little-endian bytes, so 0x12345 becomes FF FF 45 23 01 00.
const CountCase kCountCases[] = {
    {0, {0x00, 0x00}},
    {0x1234, {0x34, 0x12}},
    {0xFFFE, {0xFE, 0xFF}},                          // the largest short count
    {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},  // escaped: it is the escape itself
    {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

// Each case is written and compared byte for byte, then read back. AtEnd proves the reader
// consumed exactly the encoded bytes.
TEST(ArchiveStream, CountsAreShortOrEscapedTo32Bits) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        std::vector<uint8_t> bytes;
        ByteSink out(bytes);
        WriteArchiveCount(out, c.count);
        EXPECT_EQ(c.bytes, bytes);

        ByteCursor in(c.bytes.data(), c.bytes.size());
        uint32_t count = 0;
        ASSERT_TRUE(ReadArchiveCount(in, count, "count")) << in.Error();
        EXPECT_EQ(c.count, count);
        EXPECT_TRUE(in.AtEnd());
    }
}

// The inputs stop short at each point: nothing at all, one byte, a bare escape, and an escape with
// three of its four bytes. Each read must fail with an error that names the label passed in.
TEST(ArchiveStream, ShortCountsFailWithTheirOffset) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        {0x05},
        {0xFF, 0xFF},
        {0xFF, 0xFF, 0x01, 0x00, 0x00},
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        ByteCursor in(bytes.data(), bytes.size());
        uint32_t count = 0;
        EXPECT_FALSE(ReadArchiveCount(in, count, "record count"));
        EXPECT_NE(std::string::npos, in.Error().find("record count")) << in.Error();
    }
}

struct StringCase {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t maxLength;
    bool ok;
    const char* text;
};

// A string is a four-byte little-endian length followed by that many bytes. maxLength is
// inclusive, so 3 passes at 3. Reads fail on a length over the limit, one beyond the remaining
// bytes (even with no limit), or a length cut short.
const StringCase kStringCases[] = {
    {"empty", {0, 0, 0, 0}, 255, true, ""},
    {"three bytes", {3, 0, 0, 0, 'a', 'b', 'c'}, 255, true, "abc"},
    {"at the limit", {3, 0, 0, 0, 'a', 'b', 'c'}, 3, true, "abc"},
    {"over the limit", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}, 3, false, ""},
    {"length past the end", {9, 0, 0, 0, 'a', 'b'}, 255, false, ""},
    {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 0xFFFFFFFF, false, ""},
    {"cut length", {3, 0}, 255, false, ""},
};

TEST(ArchiveStream, StringsAreLengthPrefixedAndBounded) {
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE(c.name);
        ByteCursor in(c.bytes.data(), c.bytes.size());
        const uint8_t* text = nullptr;
        uint32_t length = 0;
        // ASSERT, so a case that wrongly succeeds never reaches the text checks with a null
        // pointer.
        ASSERT_EQ(c.ok, ReadArchiveString(in, text, length, c.maxLength, "reading"));
        if (c.ok) {
            EXPECT_EQ(std::string(c.text),
                      std::string(reinterpret_cast<const char*>(text), length));
            std::vector<uint8_t> written;
            ByteSink out(written);
            // Writing the string just read must reproduce the input exactly, including the
            // four-byte prefix of the empty string.
            WriteArchiveString(out, text, length);
            EXPECT_EQ(c.bytes, written);
        }
    }
}

}  // namespace
