// Numeral values and full-width forms, as GBK codes with the lead byte high.
#include "GbkTextHelpers.h"

namespace {

constexpr uint8_t kFullWidthLead = 0xA3;
constexpr uint8_t kFullWidthTrailOffset = 0x80;  // full-width trail = ASCII code + 0x80
constexpr int kNumeralCount = 11;

// Index i holds the numeral of value i, except index 0 (ten) and index 10 (zero).
constexpr uint16_t kPlainNumerals[kNumeralCount] = {
    0xCAAE, 0xD2BB, 0xB6FE, 0xC8FD, 0xCBC4, 0xCEE5, 0xC1F9, 0xC6DF, 0xB0CB, 0xBEC5, 0xA3CF,
};  // 十 一 二 三 四 五 六 七 八 九 Ｏ
constexpr uint16_t kFinancialNumerals[kNumeralCount] = {
    0xCAB0, 0xD2BC, 0xB7A1, 0xC8FE, 0xCBC1, 0xCEE9, 0xC2BD, 0xC6E2, 0xB0C6, 0xBEC1, 0xC1E3,
};  // 拾 壹 贰 叁 肆 伍 陆 柒 捌 玖 零

int NumeralValue(int index) {
    constexpr int kTenIndex = 0;
    constexpr int kZeroIndex = 10;
    if (index == kTenIndex) {
        return 10;
    }
    return index == kZeroIndex ? 0 : index;
}

struct FullWidthSymbol {
    uint8_t ascii;
    uint16_t gbk;
};

constexpr FullWidthSymbol kFullWidthSymbols[] = {
    {' ', 0xA1A1}, {'~', 0xA1AB}, {'`', 0xA3E0}, {'#', 0xA3A3}, {'%', 0xA3A5},  {'^', 0xA3DE},
    {'*', 0xA1EF}, {'-', 0xA3AD}, {'+', 0xA3AB}, {'=', 0xA3BD}, {'{', 0xA3FB},  {'}', 0xA3FD},
    {'[', 0xA3DB}, {']', 0xA3DD}, {'/', 0xA3AF}, {'|', 0xA3FC}, {0xA7, 0xA1EC},
};

bool IsAsciiAlnum(uint8_t byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

}  // namespace

bool ParseChineseDigit(GbkPairKey key, int* value) {
    const GbkCode code = ToCode(key);
    int found = -1;
    if (LeadByte(code) == kFullWidthLead && TrailByte(code) >= '0' + kFullWidthTrailOffset &&
        TrailByte(code) <= '9' + kFullWidthTrailOffset) {
        found = TrailByte(code) - ('0' + kFullWidthTrailOffset);
    }
    for (int i = 0; found < 0 && i < kNumeralCount; ++i) {
        if (ValueOf(code) == kPlainNumerals[i] || ValueOf(code) == kFinancialNumerals[i]) {
            found = NumeralValue(i);
        }
    }
    if (found < 0) {
        return false;
    }
    if (value != nullptr) {
        *value = found;
    }
    return true;
}

GbkCode ChineseNumeralAt(int index, bool financial) {
    if (index < 0 || index >= kNumeralCount) {
        return GbkCode{};
    }
    return static_cast<GbkCode>(financial ? kFinancialNumerals[index] : kPlainNumerals[index]);
}

GbkPairKey AsciiToFullWidthGbk(uint8_t byte) {
    if (IsAsciiAlnum(byte)) {
        return MakeGbkPairKey(kFullWidthLead, static_cast<uint8_t>(byte + kFullWidthTrailOffset));
    }
    for (const FullWidthSymbol& s : kFullWidthSymbols) {
        if (s.ascii == byte) {
            return ToPairKey(static_cast<GbkCode>(s.gbk));
        }
    }
    return GbkPairKey{};
}
