// Context rules of the GBK-to-Big5 conversion and the converter around the table.
#include "GbkBig5Converter.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

constexpr Big5Code B(uint16_t value) {
    return static_cast<Big5Code>(value);
}

bool IsOneOf(GbkCode code, std::initializer_list<uint16_t> set) {
    return std::find(set.begin(), set.end(), ValueOf(code)) != set.end();
}

// The numerals and counting words 一二三四五六七八九十Ｏ百千万亿壹贰叁肆伍陆柒捌玖拾零廿卅仨俩两.
constexpr uint16_t kNumerals[] = {
    0xD2BB, 0xB6FE, 0xC8FD, 0xCBC4, 0xCEE5, 0xC1F9, 0xC6DF, 0xB0CB, 0xBEC5, 0xCAAE, 0xA3CF,
    0xB0D9, 0xC7A7, 0xCDF2, 0xD2DA, 0xD2BC, 0xB7A1, 0xC8FE, 0xCBC1, 0xCEE9, 0xC2BD, 0xC6E2,
    0xB0C6, 0xBEC1, 0xCAB0, 0xC1E3, 0xD8A5, 0xD8A6, 0xD8ED, 0xC1A9, 0xC1BD,
};

// 公 邻 多 余 英: after one of these, or a numeral, 里 is the unit of length, not "inside".
constexpr uint16_t kLiUnitWords[] = {0xB9AB, 0xC1DA, 0xB6E0, 0xD3E0, 0xD3A2};

constexpr uint16_t kHai = 0xBAA3;      // 海
constexpr uint16_t kCheng = 0xB3CC;    // 程
constexpr uint16_t kXu = 0xD0F2;       // 序
constexpr uint16_t kLiXiang = 0xCFEF;  // 巷

template <std::size_t N>
bool IsIn(GbkCode code, const uint16_t (&set)[N]) {
    return std::find(std::begin(set), std::end(set), ValueOf(code)) != std::end(set);
}

bool IsNumeral(GbkCode code) {
    return IsIn(code, kNumerals);
}

// Whether the characters before 里 make it the unit of length: 公里, 三里, 英里; 海里 is the
// nautical mile after a numeral (三海里) or as a word of its own, and "in the sea" in a
// sentence (海里的鱼, 大海里).
bool IsLengthUnitBefore(const Big5Neighbours& n) {
    if (ValueOf(n.prev1) == 0) {
        return false;
    }
    if (IsNumeral(n.prev1) || IsIn(n.prev1, kLiUnitWords)) {
        return true;
    }
    return ValueOf(n.prev1) == kHai &&
           (IsNumeral(n.prev2) || (ValueOf(n.prev2) == 0 && ValueOf(n.next1) == 0));
}

// 后 / 後: the empress (皇后, 母后, 皇太后) keeps 后; "after" becomes 後.
std::optional<Big5Code> MapHou(const Big5Neighbours& n) {
    if (IsOneOf(n.prev1, {0xBBCA, 0xC4B8}) ||
        (ValueOf(n.prev1) == 0xCCAB && ValueOf(n.prev2) == 0xBBCA)) {
        return B(0xA65A);
    }
    return B(0xABE1);
}

// 系 / 係: 关系 is 關係; 系统 and 系列 keep 系.
std::optional<Big5Code> MapXi(const Big5Neighbours& n) {
    if (ValueOf(n.prev1) == 0xB9D8) {
        return B(0xAB59);
    }
    if (IsOneOf(n.next1, {0xCDB3, 0xC1D0})) {
        return B(0xA874);
    }
    return std::nullopt;
}

// 注 / 註: 注册, 注销, 注释, 注脚, 孤注, 附注, 加注.
std::optional<Big5Code> MapZhu(const Big5Neighbours& n) {
    if (IsOneOf(n.next1, {0xB2E1, 0xCFFA, 0xCACD, 0xBDC5}) ||
        IsOneOf(n.prev1, {0xB9C2, 0xB8BD, 0xBCD3})) {
        return B(0xB5F9);
    }
    return std::nullopt;
}

// 赞 / 讚: praise (赞美, 称赞, 赞不绝口 ...).
std::optional<Big5Code> MapZan(const Big5Neighbours& n) {
    if (IsOneOf(n.next1, {0xC3C0, 0xD1EF, 0xCCBE, 0xD0ED, 0xC9CD, 0xD3FE, 0xCBCC, 0xB8E8}) ||
        IsOneOf(n.prev1, {0xB3C6, 0xCAA2}) ||
        (ValueOf(n.next1) == 0xB2BB && ValueOf(n.next2) == 0xBEF8)) {
        return B(0xC667);
    }
    return std::nullopt;
}

// 面: noodles (面条, 吃面 ...) become 麵, every other 面 stays 面 (but 前面食 is 面).
std::optional<Big5Code> MapMian(const Big5Neighbours& n) {
    if (IsOneOf(n.next1, {0xCCF5, 0xBDEE, 0xB4FC, 0xB1FD, 0xB7DB}) ||
        (ValueOf(n.next1) == 0xCAB3 && ValueOf(n.prev1) != 0xC7B0) ||
        IsOneOf(n.prev1,
                {0xC0CC, 0xDFA6, 0xB3D4, 0xCCC0, 0xC3D7, 0xCFF7, 0xC2F3, 0xBDB4, 0xCCF0})) {
        return B(0xC4D1);
    }
    return B(0xADB1);
}

// 里: "inside" becomes 裏, except as the unit of length (公里, 三里, 英里, 里程) and in 里巷
// (a lane), where it stays 里; 面 边 头 after a unit word still mean "inside": 三里面. The
// table gives 裡 for 里, so the rule settles every 里 itself. A neighbour counts only when bit
// 0x0080 of its code is set; with none, 里 stays 里.
std::optional<Big5Code> MapLi(const Big5Neighbours& n) {
    constexpr uint16_t kNeighbourBit = 0x0080;
    constexpr Big5Code kInside = B(0xF9D8);  // 裏
    constexpr Big5Code kLi = B(0xA8BD);      // 里
    if ((ValueOf(n.prev1) & kNeighbourBit) == 0 && (ValueOf(n.next1) & kNeighbourBit) == 0) {
        return kLi;
    }
    if (IsLengthUnitBefore(n)) {
        return IsOneOf(n.next1, {0xC3E6, 0xB1DF, 0xCDB7}) ? kInside : kLi;
    }
    const bool isMileage = ValueOf(n.next1) == kCheng && ValueOf(n.next2) != kXu;  // not 这里程序
    return ValueOf(n.next1) == kLiXiang || isMileage ? kLi : kInside;
}

}  // namespace

std::optional<Big5Code> MapSpecialChar(GbkCode code, const Big5Neighbours& around) {
    switch (ValueOf(code)) {
        case 0xBAF3:  // 后
        case 0xE1E1:  // 後
            return MapHou(around);
        case 0xCFB5:  // 系
        case 0x8253:  // 係
            return MapXi(around);
        case 0xD7A2:  // 注
        case 0xD45D:  // 註
            return MapZhu(around);
        case 0xD4DE:  // 赞
        case 0xD793:  // 讚
            return MapZan(around);
        case 0xC3E6:  // 面
            return MapMian(around);
        case 0xFC4D:  // 麺
            return B(0xC4D1);
        case 0x9884:  // 槃
            return B(0xBA6E);
        case 0xC0EF:  // 里
            return MapLi(around);
        default:
            return std::nullopt;
    }
}

bool GbkBig5Converter::LoadGbkToBig5() {
    if (IsLoaded()) {
        return true;
    }
    if (!LoadGbkBig5TableFile(m_dataFolder + kGbkBig5FileName, m_table, m_loadError)) {
        return false;
    }
    m_loadError.clear();
    return true;
}

bool GbkBig5Converter::CheckGbkToBig5() {
    if (IsLoaded()) {
        return true;
    }
    if (!CheckGbkBig5TableFile(m_dataFolder + kGbkBig5FileName, m_loadError)) {
        return false;
    }
    m_loadError.clear();
    return true;
}

Big5Conversion GbkBig5Converter::GbkToBig5Char(GbkCode code, const Big5Neighbours& around) {
    LoadGbkToBig5();
    if (!HasGbkBig5Entry(code)) {
        return {kBig5Unmapped, false};
    }
    std::optional<Big5Code> big5 = MapSpecialChar(code, around);
    if (!big5) {
        big5 = m_table.Lookup(code);
    }
    if (!big5) {
        return {kBig5Unmapped, false};
    }
    return {*big5, true};
}
