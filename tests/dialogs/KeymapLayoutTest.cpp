// The keymap window's label areas, placement and drag, and the texts of the about box.
#include <gtest/gtest.h>

#include <string>

#include "CodePage.h"
#include "KeymapLayout.h"

namespace {

std::u16string Wide(const AString& gbk) {
    return GbkToWideString(gbk.GetString(), gbk.GetByteLength(), kCodePageGbk);
}

TEST(KeymapLayout, LabelAreasFollowTheKeyRows) {
    const std::vector<KeyLabelArea> areas = KeymapLabelAreas();
    ASSERT_EQ(3u + 13u + 11u + 8u, areas.size());
    struct Case { size_t index; int sourceX; int y; bool brown; };
    const Case kCases[] = {
        {0, 36, 5, true},                        // top row, first key
        {1, 36 + 56 * 11, 5, true},              // top row, key 11
        {3, 56, 65, true},                       // second row starts
        {4, 56 + 56, 65, false},
        {15, 56 + 56 * 12, 65, true},            // second row, last
        {16, 58, 137, true},                     // third row
        {26, 58 + 60 * 10, 137, true},
        {25, 58 + 60 * 9, 137, false},
        {33, 79 + 62 * 6, 209, false},           // bottom row, key 6
        {34, 79 + 62 * 11, 209, true},           // the one at the twelfth key's place
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        const KeyLabelArea& area = areas[c.index];
        EXPECT_EQ(c.sourceX, area.sourceX);
        EXPECT_EQ(c.sourceX + 1, area.targetX);
        EXPECT_EQ(c.y, area.y);
        EXPECT_EQ(c.brown, area.isBrown);
    }
}

TEST(KeymapLayout, WindowSizeAndPlace) {
    const PixelPoint size = KeymapWindowSize({3, 4, 19});
    EXPECT_EQ((PixelPoint{825 + 18, 336 + 19 + 24}), size);
    struct Case {
        const char* name;
        WorkArea work;
        PixelPoint want;
    };
    const Case cases[] = {
        {"room to spare", {0, 0, 1024, 738}, {1024 - size.x - 60, 738 - size.y - 40}},
        {"a second screen left of the first", {-1280, 0, 0, 1024}, {-size.x - 60, 1024 - size.y - 40}},
        // 800 x 600: the window would start left of the screen; it keeps to the left edge.
        {"too narrow", {0, 0, 800, 570}, {0, 570 - size.y - 40}},
        {"too low", {0, 30, 1024, 400}, {1024 - size.x - 60, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, KeymapWindowPlace(c.work, size));
    }
}

TEST(KeymapLayout, FirstMoveOfADragDoesNotMoveTheWindow) {
    KeymapDrag drag;
    EXPECT_FALSE(drag.Move({50, 50}).has_value());  // no button down
    drag.Press({110, 220}, {100, 200});
    EXPECT_FALSE(drag.Move({130, 230}).has_value());
    EXPECT_EQ((PixelPoint{30, 20}), drag.Move({40, 40}).value());
    EXPECT_EQ((PixelPoint{31, 21}), drag.Move({41, 41}).value());
    drag.Release();
    EXPECT_FALSE(drag.Move({60, 60}).has_value());
    drag.Press({0, 0}, {0, 0});  // a new press starts over
    EXPECT_FALSE(drag.Move({5, 5}).has_value());
}

TEST(KeymapLayout, TextsInBothInterfaces) {
    EXPECT_EQ(u"Version 5.23", Wide(AboutVersionText(true)));
    EXPECT_EQ(u"版本 5.23", Wide(AboutVersionText(false)));
    EXPECT_EQ(u"退出: Alt+K，或用鼠标双击任一点", Wide(KeymapCaption(true)));
    EXPECT_EQ(u"Exit: Alt-k or Double Click Anywhere.", Wide(KeymapCaption(false)));
    EXPECT_EQ(u"ZeltaIME 拼音输入法", Wide(AString(kAboutChineseTitle)));
    EXPECT_NE(std::string::npos, std::string(AboutMakerNotice(2031).GetString()).find("2031"));
}

}  // namespace
