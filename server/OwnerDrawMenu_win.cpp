/*
 * Turns the server's menus into owner-drawn items and answers their measure and draw messages.
 * BuildOwnerDrawMenu walks a menu and its popups recursively, keeps a MenuItemRecord for each text
 * item in the caller's table, and stores the record's pointer in the item's data. MeasureMenuItem
 * and DrawMenuItem read that pointer back, so the table's records must live as long as the menu.
 * Measuring splits the text into a label and a key text, translates the label when needed, and
 * records in the parent the widest key text. Drawing uses that width to right-align the key texts
 * of one popup.
 */
#include "OwnerDrawMenu_win.h"

#include <algorithm>

#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "UiTextRules.h"
#include "UiTranslate.h"
#include "resource.h"

namespace {

constexpr int kMaxMenuTextUnits = 1024;
constexpr int kKeyTextGap = 32;
constexpr COLORREF kDarkMenuGrayText = RGB(74, 84, 76);
constexpr int kLightComponent = 190;
// The Chinese fonts sit this many pixels high at the screen's usual resolution; smaller ones
// are moved down to keep the labels on one line with the others.
constexpr int kSimplifiedLineHeight = 16;
constexpr int kTraditionalLineHeight = 18;

int InterfaceLanguage() {
    return g_uiSettings.language.effectiveLanguage;
}

const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

MenuTextParts ItemTextParts(const MenuItemRecord& record) {
    MenuTextParts parts;
    if (record.split) {
        // Only the label is translated below; the key text keeps the form GetKeyName returns.
        parts = GetKeyName(record.text, g_imeSettings[ImeIndex::ChnUI] != 0);
    } else {
        parts.label = record.text;
    }
    // Records already in the interface language, and all texts under an English interface, keep
    // their label unchanged.
    if (!record.translated && InterfaceLanguage() != kUiEnglish) {
        parts.label = TranslateUiTextW(g_uiSettings.language, parts.label, 0,
                                       UiLanguageCodePage(InterfaceLanguage(), 1));
    }
    return parts;
}

HFONT ItemFont(const MenuItemRecord& record) {
    if (IsWesternUiLanguage(InterfaceLanguage()) && !record.translated) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    const UiFonts& fonts = ServerUiFonts();
    // Kana and hangul take a font of their own character set; the Chinese faces may lack them.
    const int codePage = InterfaceTextCodePage(InterfaceLanguage());
    HFONT font = codePage != 0                                ? fonts.InterfaceScriptFont(codePage)
                 : InterfaceLanguage() == kUiChineseSimplified ? fonts.GbkFont()
                                                               : fonts.Big5Font();
    // A missing script font falls back to the stock GUI font, as the Western case does.
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE TextSize(HDC dc, const std::u16string& text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, AsWide(text), static_cast<int>(text.size()), &size);
    return size;
}

bool IsLight(COLORREF colour) {
    // A colour counts as light only when all three components reach 190.
    return GetRValue(colour) >= kLightComponent && GetGValue(colour) >= kLightComponent &&
           GetBValue(colour) >= kLightComponent;
}

int LabelTop(int top) {
    const int chnUi = g_imeSettings[ImeIndex::ChnUI];
    const UiFonts& fonts = ServerUiFonts();
    // English labels drop by one pixel. For a Chinese interface, a font shorter than its line
    // height is pushed down: simplified by the whole difference, traditional by half. For example,
    // a 12-pixel GBK font moves 4 pixels and a 14-pixel Big5 font moves 2.
    if (chnUi == 0) {
        return top + 1;
    }
    if (chnUi == 1 && fonts.GbkFontHeight() < kSimplifiedLineHeight) {
        return top + (kSimplifiedLineHeight - fonts.GbkFontHeight());
    }
    if (chnUi == 2 && fonts.Big5FontHeight() < kTraditionalLineHeight) {
        return top + (kTraditionalLineHeight - fonts.Big5FontHeight()) / 2;
    }
    return top;
}

void DrawCheckMark(HDC dc, const RECT& item, int columnWidth) {
    HBITMAP check = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_MENU_CHECK));
    if (check == nullptr) {
        return;
    }
    BITMAP info = {};
    GetObjectW(check, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, check);
    const int x = item.left + (columnWidth - info.bmWidth) / 2;
    const int y = item.top + (item.bottom - item.top - info.bmHeight) / 2;
    // SRCAND ANDs the bitmap onto the filled background: its white pixels leave the fill as it is,
    // and its dark pixels draw the mark.
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCAND);
    SelectObject(memory, old);
    DeleteDC(memory);
    // The bitmap is loaded and freed again on every draw of a checked item.
    DeleteObject(check);
}

}  // namespace

MenuMetrics MenuMetrics::FromSystem() {
    MenuMetrics metrics;
    metrics.checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
    metrics.checkHeight = GetSystemMetrics(SM_CYMENUCHECK);
    metrics.menuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    metrics.menuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    return metrics;
}

void BuildOwnerDrawMenu(HMENU menu, MenuItemTable& table, MenuItemRecord* parent) {
    const int count = GetMenuItemCount(menu);
    // The recursion shares one table, so the cap counts items across all popups; items past it
    // stay as they are.
    for (int position = 0; position < count && table.size() < kMaxOwnerDrawItems; ++position) {
        wchar_t text[kMaxMenuTextUnits + 1] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        // The buffer is zero-filled and one unit longer than cch, so the text stays terminated.
        item.cch = kMaxMenuTextUnits;
        if (!GetMenuItemInfoW(menu, position, TRUE, &item) ||
            (item.fType & MFT_SEPARATOR) != 0 || text[0] == L'\0') {
            continue;
        }
        auto record = std::make_unique<MenuItemRecord>();
        record->text.assign(reinterpret_cast<const char16_t*>(text));
        record->parent = parent;
        MenuItemRecord* stored = record.get();
        // The pointer was taken before the move; moving the unique_ptr does not move the record,
        // so `stored` stays valid for the item data and the recursion.
        table.push_back(std::move(record));

        MENUITEMINFOW ownerDraw = {};
        ownerDraw.cbSize = sizeof ownerDraw;
        ownerDraw.fMask = MIIM_FTYPE | MIIM_DATA;
        // The item's other type flags are kept and owner-draw is added; MIIM_DATA stores the
        // record pointer that measure and draw read back.
        ownerDraw.fType = item.fType | MFT_OWNERDRAW;
        ownerDraw.dwItemData = reinterpret_cast<ULONG_PTR>(stored);
        SetMenuItemInfoW(menu, position, TRUE, &ownerDraw);
        if (item.hSubMenu != nullptr) {
            BuildOwnerDrawMenu(item.hSubMenu, table, stored);
        }
    }
}

void MeasureMenuItem(MEASUREITEMSTRUCT& measure, const MenuMetrics& metrics) {
    auto* record = reinterpret_cast<MenuItemRecord*>(measure.itemData);
    if (measure.CtlType != ODT_MENU || record == nullptr) {
        return;
    }
    const MenuTextParts parts = ItemTextParts(*record);
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, ItemFont(*record));
    const SIZE label = TextSize(dc, parts.label);
    int width = label.cx;
    // Items inside a popup get 2.5 check widths of room for the check column; top-level bar items
    // get none.
    if (record->parent != nullptr || record->inPopup) {
        width += metrics.checkWidth * 5 / 2;
    }
    if (!parts.keyText.empty()) {
        const int keyWidth = TextSize(dc, parts.keyText).cx;
        width += keyWidth + kKeyTextGap;
        // DrawMenuItem reads this value, so it holds the widest key text among the popup's items
        // measured so far.
        if (record->parent != nullptr) {
            record->parent->widestKeyText = std::max(record->parent->widestKeyText, keyWidth);
        }
    }
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    // The height is the largest of the check height, the label height and SM_CYMENUSIZE, plus one
    // pixel.
    measure.itemHeight =
        static_cast<UINT>(std::max({metrics.checkHeight, static_cast<int>(label.cy),
                                    metrics.menuHeight}) + 1);
    measure.itemWidth = static_cast<UINT>(width);
    record->width = width;
}

void DrawMenuItem(const DRAWITEMSTRUCT& draw, const MenuMetrics& metrics) {
    const auto* record = reinterpret_cast<const MenuItemRecord*>(draw.itemData);
    if (draw.CtlType != ODT_MENU || record == nullptr) {
        return;
    }
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool topLevel = record->parent == nullptr && !record->inPopup;
    COLORREF background;
    COLORREF text;
    if (selected) {
        background = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT);
    } else {
        // Unselected top-level items take the button-face colour on NT 5.1 or later; every other
        // item takes the menu colour.
        background = GetSysColor(topLevel && g_osVersion.isNt51OrLater ? COLOR_BTNFACE
                                                                        : COLOR_MENU);
        text = GetSysColor(COLOR_MENUTEXT);
        if (disabled) {
            // On a background that is not light, a fixed colour replaces the system gray.
            text = IsLight(background) ? GetSysColor(COLOR_GRAYTEXT) : kDarkMenuGrayText;
        }
    }
    HDC dc = draw.hDC;
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &draw.rcItem, brush);
    DeleteObject(brush);

    const int y = LabelTop(draw.rcItem.top);
    // Top-level labels are indented one check width and popup labels two, leaving room for the
    // check mark centred in a column 1.5 check widths wide.
    int labelX = draw.rcItem.left + (topLevel ? metrics.checkWidth : metrics.checkWidth * 2);
    if (!topLevel && (draw.itemState & ODS_CHECKED) != 0) {
        DrawCheckMark(dc, draw.rcItem, metrics.checkWidth * 3 / 2);
    }
    const MenuTextParts parts = ItemTextParts(*record);
    HGDIOBJ oldFont = SelectObject(dc, ItemFont(*record));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, text);
    TextOutW(dc, labelX, y, AsWide(parts.label), static_cast<int>(parts.label.size()));
    if (!parts.keyText.empty()) {
        // Key texts in a popup line up by the parent's widest key text; an item without a parent
        // right-aligns its own key text.
        const int widest = record->parent != nullptr ? record->parent->widestKeyText
                                                     : TextSize(dc, parts.keyText).cx;
        TextOutW(dc, draw.rcItem.right - widest - 1, y, AsWide(parts.keyText),
                 static_cast<int>(parts.keyText.size()));
    }
    // The DC is the menu's own, so its colour, mode and font are put back as they were.
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}
