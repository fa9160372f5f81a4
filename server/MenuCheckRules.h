// Which menu items carry a check mark and which are enabled for the current input state:
// the decisions behind UpdateMenuChecks, kept apart from the menu calls.
#pragma once

struct MenuCheckInputs {
    bool chineseMode = true;
    bool numeralMode = false;
    bool capitalNumerals = false;
    bool chinesePunctuation = false;
    bool fullSize = false;
    bool addSpaceInOutput = false;
    int chnUi = 0;  // interface language: 0 English, 1 simplified, 2 traditional Chinese
};

// What to do with one item: each field is 1 or 0 to set, or -1 to leave as it is.
struct MenuItemState {
    int checked = -1;
    int enabled = -1;
    bool operator==(const MenuItemState&) const = default;
};

MenuItemState DecideMenuItemState(int commandId, const MenuCheckInputs& inputs);
