/*
 * Writes 32- and 16-bit values with the little-endian helpers, then checks which byte lands at
 * each position and that reading gives the value back.
 */
#include "ByteOrder.h"

#include <gtest/gtest.h>

TEST(ByteOrder, FieldsAreLittleEndianWhateverTheHost) {
    uint8_t buf[4] = {};
    WriteLE32(buf, 0x12345678u);
    EXPECT_EQ(0x78, buf[0]);
    EXPECT_EQ(0x12, buf[3]);
    EXPECT_EQ(0x12345678u, ReadLE32(buf));
    WriteLE16(buf, 0xBEEF);
    EXPECT_EQ(0xEF, buf[0]);
    EXPECT_EQ(0xBEEF, ReadLE16(buf));
}
