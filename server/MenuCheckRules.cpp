/*
 * Maps a menu command to the check mark and enabled state its item should show, using a snapshot
 * of the input settings. Options that only matter while typing Chinese are enabled only in Chinese
 * mode. The three interface-language items act as one radio group keyed by chnUi. An unknown
 * command gets {-1, -1}, which leaves its item untouched.
 */
#include "MenuCheckRules.h"

#include "CommandIds.h"

namespace {

int Flag(bool value) {
    return value ? 1 : 0;
}

}  // namespace

MenuItemState DecideMenuItemState(int commandId, const MenuCheckInputs& inputs) {
    const int inChineseMode = Flag(inputs.chineseMode);
    switch (commandId) {
        case ID_CHINESE_NUMBER:
            return {Flag(inputs.numeralMode), inChineseMode};
        case ID_TRAD_CHINESE_NUMBER:
            return {Flag(inputs.capitalNumerals), inChineseMode};
        case ID_CHN_PUNCT_MARK:
            return {Flag(inputs.chinesePunctuation), inChineseMode};
        case ID_FULL_SIZE:
            return {Flag(inputs.fullSize), inChineseMode};
        case ID_REPEAT_LAST_CHAR:
        case ID_CLEAR_INPUT:
        case ID_ALT_MINUS_KEY:
            // These three commands have no check of their own; only their enabled state follows
            // the mode.
            return {-1, inChineseMode};
        case ID_ADD_SPACE:
            return {Flag(inputs.addSpaceInOutput), -1};
        case ID_UI_ENGLISH:
            // Exactly one language item is checked when chnUi is 0, 1 or 2; any other value leaves
            // all three unchecked.
            return {Flag(inputs.chnUi == 0), -1};
        case ID_UI_SIMPLIFIED:
            return {Flag(inputs.chnUi == 1), -1};
        case ID_UI_TRADITIONAL:
            return {Flag(inputs.chnUi == 2), -1};
        default:
            return {};
    }
}
