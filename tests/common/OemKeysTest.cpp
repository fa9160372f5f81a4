/*
 * Tests a table of OEM virtual-key codes with eleven entries, from 0xC0 at index 0 to 0xDC at
 * index 10. FindOemKey fills an OemKeyMatchRecord on a hit and keeps its index on a miss;
 * FindOemKeyAndTestChar also requires the character to be in a given list. OemKeyVk maps an index
 * back to its code, and StrokeKeyChar picks a key character from the stroke class and the
 * ShuangPin scheme.
 */
#include <gtest/gtest.h>

#include "OemKeys.h"

namespace {

TEST(OemKeys, FindRecordsTheIndexOfAHitAndKeepsItOnAMiss) {
    OemKeyMatchRecord match;
    // reserved is set beforehand to show that a hit resets it to 0.
    match.reserved = 5;
    EXPECT_TRUE(FindOemKey(0xBA, match));  // ;
    EXPECT_EQ(5, match.index);
    EXPECT_EQ(1, match.found);
    EXPECT_EQ(0, match.reserved);
    EXPECT_FALSE(FindOemKey('A', match));
    EXPECT_EQ(5, match.index);
    EXPECT_EQ(0, match.found);
    EXPECT_TRUE(FindOemKey(0xDC, match));  // backslash, the last key
    EXPECT_EQ(10, match.index);
}

TEST(OemKeys, FindAndTestCharTellsSeparatorKeys) {
    OemKeyMatchRecord match;
    EXPECT_TRUE(FindOemKeyAndTestChar(0xBD, '-', "-=[];", match));
    EXPECT_EQ(1, match.found);
    EXPECT_EQ(1, match.index);
    EXPECT_FALSE(FindOemKeyAndTestChar(0xBF, '/', "-=[];", match));
    EXPECT_TRUE(FindOemKeyAndTestChar(0xBF, '/', "-=[]/", match));
    EXPECT_FALSE(FindOemKeyAndTestChar(0, '\0', "-=[];", match));
}

TEST(OemKeys, VkOfAnIndexOutsideTheTableIsZero) {
    const int indexes[] = {-1, 0, 10, 11};
    const int want[] = {0, 0xC0, 0xDC, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i], OemKeyVk(indexes[i])) << "index " << indexes[i];
    }
}

struct StrokeCase {
    int strokeClass;
    bool isShuangPinOn;
    int scheme;
    char want;
};

TEST(OemKeys, StrokeKeyCharDependsOnTheShuangPinScheme) {
    // Classes 1 to 4 give their key whatever the scheme; in these cases class 5 gives '/' only
    // with ShuangPin on under scheme 0.
    const StrokeCase cases[] = {
        {1, false, 0, '-'}, {2, false, 0, '='}, {3, true, 0, '['},
        {4, true, 0, ']'},  {5, false, 0, ';'}, {5, true, 0, '/'},
        {5, true, 1, ';'},  {5, true, 2, ';'},  {0, false, 0, ';'},
    };
    for (const StrokeCase& c : cases) {
        EXPECT_EQ(c.want, StrokeKeyChar(c.strokeClass, c.isShuangPinOn, c.scheme))
            << "class " << c.strokeClass << " shuangpin " << c.isShuangPinOn << " scheme "
            << c.scheme;
    }
}

}  // namespace
