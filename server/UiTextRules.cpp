/*
 * Pure text rules with no window calls. GetKeyName splits a menu text at its tab and rewrites the
 * key names in the key half from a small table, one entry after another, through ReplaceAll.
 * CopyPrefixIgnoringQuotes and ClassifyNavKey are independent of it.
 */
#include "UiTextRules.h"

#include "VirtualKeys.h"

namespace {

// One rewrite of a key name. A chineseOnly entry applies only in a Chinese interface.
struct KeyNameSymbol {
    const char16_t* name;
    const char16_t* symbol;
    bool chineseOnly;
};

const KeyNameSymbol kKeyNameSymbols[] = {
    {u"RightArrow", u"\u2192", false},
    {u"LeftArrow", u"\u2190", false},
    {u"Right Alt", u"\u53f3Alt", true},
};

// Each search resumes just past the inserted text, so a symbol is never searched again. For
// example, "Shift+LeftArrow" becomes "Shift+←" and reports true.
bool ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
    bool replaced = false;
    for (size_t at = text.find(from); at != std::u16string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

}  // namespace

// Apostrophes are copied but not counted. For "xi'an" with count 3, the loop counts x, i and a,
// ending at 4, and gives "xi'a". A count of 0 or less gives "".
std::string CopyPrefixIgnoringQuotes(const std::string& pinyin, int count) {
    int counted = 0;
    size_t end = 0;
    while (end < pinyin.size() && counted < count) {
        if (pinyin[end] != '\'') {
            ++counted;
        }
        ++end;
    }
    return pinyin.substr(0, end);
}

// A text with no tab keeps it whole as the label, with an empty key text and replaced false.
MenuTextParts GetKeyName(const std::u16string& menuText, bool chineseInterface) {
    MenuTextParts parts;
    const size_t tab = menuText.find(u'\t');
    if (tab == std::u16string::npos) {
        parts.label = menuText;
        return parts;
    }
    parts.label = menuText.substr(0, tab);
    parts.keyText = menuText.substr(tab + 1);
    // Entries apply in table order, and replaced is true if any of them matched.
    for (const KeyNameSymbol& key : kKeyNameSymbols) {
        if (!key.chineseOnly || chineseInterface) {
            parts.replaced |= ReplaceAll(parts.keyText, key.name, key.symbol);
        }
    }
    return parts;
}

int ClassifyNavKey(int virtualKey) {
    switch (virtualKey) {
        case Vk::Prior:
        case Vk::Home:
        case Vk::Left:
        case Vk::Up:
            return 1;
        case Vk::Next:
        case Vk::End:
        case Vk::Right:
        case Vk::Down:
            return 2;
        default:
            return 0;
    }
}
