#include "MenuCheckRules.h"

#include <gtest/gtest.h>

#include "CommandIds.h"

namespace {

TEST(MenuCheckRules, ChecksFollowSettingsAndInputItemsNeedChineseMode) {
    MenuCheckInputs chinese;
    chinese.numeralMode = true;
    chinese.fullSize = true;
    chinese.addSpaceInOutput = true;
    chinese.chnUi = 1;
    MenuCheckInputs western = chinese;
    western.chineseMode = false;
    western.capitalNumerals = true;
    western.chinesePunctuation = true;
    western.chnUi = 2;

    struct Case { int id; const MenuCheckInputs* inputs; MenuItemState want; };
    const Case cases[] = {
        {ID_CHINESE_NUMBER, &chinese, {1, 1}},
        {ID_CHINESE_NUMBER, &western, {1, 0}},
        {ID_TRAD_CHINESE_NUMBER, &chinese, {0, 1}},
        {ID_TRAD_CHINESE_NUMBER, &western, {1, 0}},
        {ID_CHN_PUNCT_MARK, &chinese, {0, 1}},
        {ID_CHN_PUNCT_MARK, &western, {1, 0}},
        {ID_FULL_SIZE, &chinese, {1, 1}},
        {ID_CLEAR_INPUT, &chinese, {-1, 1}},
        {ID_REPEAT_LAST_CHAR, &western, {-1, 0}},
        {ID_ALT_MINUS_KEY, &western, {-1, 0}},
        {ID_ADD_SPACE, &western, {1, -1}},
        {ID_UI_ENGLISH, &chinese, {0, -1}},
        {ID_UI_SIMPLIFIED, &chinese, {1, -1}},
        {ID_UI_TRADITIONAL, &western, {1, -1}},
        {ID_TOGGLE_INPUT_MODE, &western, {-1, -1}},
        {ID_SHUTDOWN, &chinese, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.inputs == &chinese ? " chinese" : " western"));
        EXPECT_EQ(c.want, DecideMenuItemState(c.id, *c.inputs));
    }
}

}  // namespace
