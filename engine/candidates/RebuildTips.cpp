// Texts and turns of the rebuild's tips. The general tips come round every twelfth key, the
// shorthand tips alternating between two examples, so that each is seen now and then.
#include "RebuildTips.h"

namespace {

// The ShuangPin scheme whose unit-word examples differ (its keys for yue and chi).
constexpr int kShuangPinSchemeOne = 1;
constexpr int kSegmentHintTurns = 5;
// The tone counter advances on every call, toned or not. A toned syllable that lands on an odd
// count therefore gets no tip.
constexpr int kToneTipEvery = 2;

constexpr const char* kEnterAsIsTip = "Use Enter key to input key sequence as is.";
constexpr const char* kShiftSpaceTip =
    "Use Shift+Space to enter key sequence as is (plus a space).";
constexpr const char* kArrowTip =
    "All arrow keys can move insert point. Up/down arrows move insert point by word.";
constexpr const char* kSimplifyTips[2] = {"simplify: ng->g, iao->io, uang->ug",
                                          "simplify: lang->lag, jiao->jio, huang->hug"};
// Only F8 is named: right Alt+E, and a lone right-Alt tap, drop the typed keys (with the tip
// to use Enter) and enter nothing.
constexpr const char* kF8ToneTip = "Use F8 to enter Toned PinYin.";

// " v-符号模式. 这时亦可输单位词.如:dz->吨,mi->米,gl->公里,rmb->￥…"
constexpr const char* kShuangPinVTipScheme1 =
    " v-\xB7\xFB\xBA\xC5\xC4\xA3\xCA\xBD. \xD5\xE2\xCA\xB1\xD2\xE0\xBF\xC9\xCA\xE4\xB5\xA5"
    "\xCE\xBB\xB4\xCA.\xC8\xE7:dz->\xB6\xD6,mi->\xC3\xD7,gl->\xB9\xAB\xC0\xEF,rmb->\xA3\xA4"
    "\xA1\xAD";
// " v-符号模式. 这时亦可输单位词.如:dp->吨,mi->米,gl->公里,rmb->￥…"
constexpr const char* kShuangPinVTip =
    " v-\xB7\xFB\xBA\xC5\xC4\xA3\xCA\xBD. \xD5\xE2\xCA\xB1\xD2\xE0\xBF\xC9\xCA\xE4\xB5\xA5"
    "\xCE\xBB\xB4\xCA.\xC8\xE7:dp->\xB6\xD6,mi->\xC3\xD7,gl->\xB9\xAB\xC0\xEF,rmb->\xA3\xA4"
    "\xA1\xAD";
// " v-模式下单位词输法是:单字打拼音,词组取每字首字母. 如:dz->吨,mi->米,gl->公里,rmb->￥…"
constexpr const char* kShuangPinVLongTipScheme1 =
    " v-\xC4\xA3\xCA\xBD\xCF\xC2\xB5\xA5\xCE\xBB\xB4\xCA\xCA\xE4\xB7\xA8\xCA\xC7:\xB5\xA5\xD7"
    "\xD6\xB4\xF2\xC6\xB4\xD2\xF4,\xB4\xCA\xD7\xE9\xC8\xA1\xC3\xBF\xD7\xD6\xCA\xD7\xD7\xD6"
    "\xC4\xB8. \xC8\xE7:dz->\xB6\xD6,mi->\xC3\xD7,gl->\xB9\xAB\xC0\xEF,rmb->\xA3\xA4\xA1\xAD";
// " v-模式下单位词输法是:单字打拼音,词组取每字首字母. 如:dp->吨,mi->米,gl->公里,rmb->￥…"
constexpr const char* kShuangPinVLongTip =
    " v-\xC4\xA3\xCA\xBD\xCF\xC2\xB5\xA5\xCE\xBB\xB4\xCA\xCA\xE4\xB7\xA8\xCA\xC7:\xB5\xA5\xD7"
    "\xD6\xB4\xF2\xC6\xB4\xD2\xF4,\xB4\xCA\xD7\xE9\xC8\xA1\xC3\xBF\xD7\xD6\xCA\xD7\xD7\xD6"
    "\xC4\xB8. \xC8\xE7:dp->\xB6\xD6,mi->\xC3\xD7,gl->\xB9\xAB\xC0\xEF,rmb->\xA3\xA4\xA1\xAD";
// "v符号模式.可直接选符号或敲入符号名,如sanjiao得△;亦可输单位词.如:dun->吨,mi->米,rmb->￥…"
constexpr const char* kVTipChinese =
    "v\xB7\xFB\xBA\xC5\xC4\xA3\xCA\xBD.\xBF\xC9\xD6\xB1\xBD\xD3\xD1\xA1\xB7\xFB\xBA\xC5\xBB"
    "\xF2\xC7\xC3\xC8\xEB\xB7\xFB\xBA\xC5\xC3\xFB,\xC8\xE7sanjiao\xB5\xC3\xA1\xF7;\xD2\xE0"
    "\xBF\xC9\xCA\xE4\xB5\xA5\xCE\xBB\xB4\xCA.\xC8\xE7:dun->\xB6\xD6,mi->\xC3\xD7,rmb->\xA3"
    "\xA4\xA1\xAD";
// This is the only English v-mode text. ChooseRebuildTip returns v-mode texts as they are, without
// passing them through FormatUIString.
constexpr const char* kVTipEnglish = "v-Symbol-Mode. Symbols can be selected.";
// "符号或单位词输入例:sanjiao->△,sj->△,gl->公里,gongli->公里,rmb->￥,xila->α,xinghao->＊"
constexpr const char* kVLongTip =
    "\xB7\xFB\xBA\xC5\xBB\xF2\xB5\xA5\xCE\xBB\xB4\xCA\xCA\xE4\xC8\xEB\xC0\xFD:sanjiao->\xA1"
    "\xF7,sj->\xA1\xF7,gl->\xB9\xAB\xC0\xEF,gongli->\xB9\xAB\xC0\xEF,rmb->\xA3\xA4,xila->\xA6"
    "\xC1,xinghao->\xA3\xAA";

}  // namespace

// Counter values 0, 1, 2 and 11 give no tip. Values 3 and 5 give the Enter tip, 7 Shift+Space, 8
// the arrows, and 4, 6, 9 and 10 a shorthand tip. So one round of twelve calls shows the shorthand
// tips four times, each example twice. The counter advances even on turns that return null.
const char* NextRotatingTip(RebuildTipCounters& counters) {
    const char* tip = nullptr;
    switch (counters.rotating) {
        case 3:
        case 5:
            tip = kEnterAsIsTip;
            break;
        case 7:
            tip = kShiftSpaceTip;
            break;
        case 8:
            tip = kArrowTip;
            break;
        case 4:
        case 6:
        case 9:
        case 10:
            // simplify indexes a two-element array, so it must stay 0 or 1; 1 - x flips it. For
            // example, with rotating 9 and simplify 0, the first example is returned, simplify
            // becomes 1 and rotating becomes 10.
            tip = kSimplifyTips[counters.simplify];
            counters.simplify = 1 - counters.simplify;
            break;
        default:
            break;
    }
    // After 11 the counter wraps back to 0 and the round starts again.
    counters.rotating = (counters.rotating + 1) % kRotatingTipCount;
    return tip;
}

// The increment comes before the test, so the first call (tone becomes 1) returns null and the
// second can return the F8 tip.
const char* NextToneTip(RebuildTipCounters& counters, bool tonedSyllable) {
    ++counters.tone;
    if (!tonedSyllable || counters.tone % kToneTipEvery != 0) {
        return nullptr;
    }
    return kF8ToneTip;
}

// From a fresh counter the calls give repeat (1), Alt+I (2), revert (3), revert (4), then Alt+I (5
// wraps to 0).
int NextSegmentHint(RebuildTipCounters& counters) {
    ++counters.segment;
    switch (counters.segment % kSegmentHintTurns) {
        case 0:
        case 2:
            return kAltIHint;
        case 1:
            return kRepeatHint;
        default:
            return kRevertHint;
    }
}

// Under ShuangPin the interface language is ignored, and the scheme is only compared with 1; every
// other scheme gets the second pair of texts. The long non-ShuangPin tip also ignores chineseUi. A
// non-null text is returned in every case.
const char* VModeTipText(bool shuangPin, int shuangPinScheme, bool chineseUi, bool single) {
    if (shuangPin) {
        const bool schemeOne = shuangPinScheme == kShuangPinSchemeOne;
        if (single) {
            return schemeOne ? kShuangPinVTipScheme1 : kShuangPinVTip;
        }
        return schemeOne ? kShuangPinVLongTipScheme1 : kShuangPinVLongTip;
    }
    if (single) {
        return chineseUi ? kVTipChinese : kVTipEnglish;
    }
    return kVLongTip;
}
