// This file is UTF-8; the build compiles its texts to GBK bytes, the server's narrow text.
#include "UiHints.h"

const char* AltIHint(int chineseInterface) {
    return chineseInterface != 0 ? "☆如选错请敲Alt+I 改变所选项."
                                 : " * Use Alt+I to change selected item.";
}

const char* RepeatHint(int chineseInterface) {
    return chineseInterface != 0 ? "☆用Ctrl+; 重复所输字词." : " * Use Ctrl+; to repeat.";
}

const char* RevertHint(int chineseInterface) {
    return chineseInterface != 0
               ? "☆用左箭头等键可将选好的字词转回拼音."
               : " * Use left arrow key to re-touch/revert converted word to pinyin.";
}
