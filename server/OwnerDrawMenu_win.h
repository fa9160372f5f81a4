// Owner-drawn menu items: every item of the server's menus is drawn by us, so that its label
// can be translated and shown in the interface language's font, and its key text lines up at
// the right edge of its popup.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct MenuItemRecord {
    std::u16string text;          // as the resource gives it: label, tab, key text
    bool translated = false;      // the text is already in the interface language
    MenuItemRecord* parent = nullptr;  // the record of the popup holding the item
    bool inPopup = false;         // an item of a popup that has no parent record
    int widestKeyText = 0;        // as a parent: the widest key text among its items
    int width = 0;                // measured
    bool split = true;            // the text may hold a key text after a tab
};

using MenuItemTable = std::vector<std::unique_ptr<MenuItemRecord>>;

// No more items are converted; the server's menus hold far fewer.
constexpr size_t kMaxOwnerDrawItems = 256;

struct MenuMetrics {
    int checkWidth = 0;  // SM_CXMENUCHECK
    int checkHeight = 0;
    int menuWidth = 0;  // SM_CXMENUSIZE
    int menuHeight = 0;
    static MenuMetrics FromSystem();
};

// Makes every item of `menu` and of its popups owner-drawn, with a record in `table`;
// separators and items without text stay as they are.
void BuildOwnerDrawMenu(HMENU menu, MenuItemTable& table, MenuItemRecord* parent);

// WM_MEASUREITEM and WM_DRAWITEM of an owner-drawn menu item (others are left alone).
void MeasureMenuItem(MEASUREITEMSTRUCT& measure, const MenuMetrics& metrics);
void DrawMenuItem(const DRAWITEMSTRUCT& draw, const MenuMetrics& metrics);
