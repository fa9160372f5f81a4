// The saying search: the sayings, poems and two-part sayings of the forecast rules that hold a
// text, less those that touch the excluded political vocabulary.
#include <cstring>
#include <iterator>

#include "ChnChars.h"
#include "CodePage.h"
#include "GbkChars.h"

namespace {

// Party, revolution and leadership vocabulary (GBK): an entry holding any of these is never
// listed.
constexpr const char* kExcludedTerms[] = {
    "\xB9\xB2\xB2\xFA\xB5\xB3",          // 共产党
    "\xB9\xFA\xC3\xF1\xB5\xB3",          // 国民党
    "\xB5\xB3\xD6\xD0\xD1\xEB",          // 党中央
    "\xB5\xB3\xCE\xAF",                  // 党委
    "\xB5\xB3\xD4\xB1",                  // 党员
    "\xD5\xFE\xB5\xB3",                  // 政党
    "\xB8\xEF\xC3\xFC",                  // 革命
    "\xB7\xB4\xB8\xEF\xC3\xFC",          // 反革命
    "\xC1\xEC\xD0\xE4",                  // 领袖
    "\xD6\xF7\xCF\xAF",                  // 主席
    "\xD7\xDC\xC0\xED",                  // 总理
    "\xCA\xE9\xBC\xC7",                  // 书记
    "\xD5\xFE\xB8\xAE",                  // 政府
    "\xD5\xFE\xD6\xCE",                  // 政治
    "\xD5\xFE\xC8\xA8",                  // 政权
    "\xC9\xE7\xBB\xE1\xD6\xF7\xD2\xE5",  // 社会主义
    "\xD7\xCA\xB1\xBE\xD6\xF7\xD2\xE5",  // 资本主义
    "\xB9\xB2\xB2\xFA\xD6\xF7\xD2\xE5",  // 共产主义
    "\xB5\xDB\xB9\xFA\xD6\xF7\xD2\xE5",  // 帝国主义
    "\xCE\xDE\xB2\xFA\xBD\xD7\xBC\xB6",  // 无产阶级
    "\xD7\xCA\xB2\xFA\xBD\xD7\xBC\xB6",  // 资产阶级
    "\xBD\xD7\xBC\xB6\xB6\xB7\xD5\xF9",  // 阶级斗争
    "\xD7\xA8\xD5\xFE",                  // 专政
    "\xC8\xCB\xC3\xF1\xB9\xAB\xC9\xE7",  // 人民公社
    "\xBA\xEC\xCE\xC0\xB1\xF8",          // 红卫兵
    "\xD4\xEC\xB7\xB4",                  // 造反
    "\xD3\xD2\xC5\xC9",                  // 右派
    "\xD7\xF3\xC5\xC9",                  // 左派
    "\xC2\xB7\xCF\xDF\xB6\xB7\xD5\xF9",  // 路线斗争
    "\xD6\xD0\xD1\xEB\xCE\xAF\xD4\xB1",  // 中央委员
    "\xD1\xA1\xBE\xD9",                  // 选举
};
static_assert(std::size(kExcludedTerms) == 31);

constexpr uint16_t kNotSearched = kRuleNotSearched1 | kRuleNotSearched2;

// Where needle first occurs in text starting at a character boundary, or -1.
int FindAtCharBoundary(const AString& text, const char* needle, int length) {
    for (int pos = 0; pos + length <= text.GetByteLength(); pos += GbkCharBytesAt(text, pos)) {
        if (std::memcmp(text.GetString() + pos, needle, static_cast<size_t>(length)) == 0) {
            return pos;
        }
    }
    return -1;
}

bool HoldsAtCharBoundary(const AString& text, const char* needle, int length) {
    return FindAtCharBoundary(text, needle, length) >= 0;
}

bool IsPunctuationAt(const AString& text, int pos) {
    if (GbkCharBytesAt(text, pos) != 2) {
        return false;
    }
    const auto lead = static_cast<uint8_t>(text.GetString()[pos]);
    const auto trail = static_cast<uint8_t>(text.GetString()[pos + 1]);
    return IsGbkPunctuation(static_cast<uint16_t>(trail << 8 | lead)) != 0;
}

// The stretch of text between the punctuation marks around [at, at + length).
AString ClauseAround(const AString& text, int at, int length) {
    int start = 0;
    int end = text.GetByteLength();
    for (int pos = 0; pos < text.GetByteLength(); pos += GbkCharBytesAt(text, pos)) {
        const int bytes = GbkCharBytesAt(text, pos);
        if (pos + bytes <= at && IsPunctuationAt(text, pos)) {
            start = pos + bytes;
        } else if (pos >= at + length && IsPunctuationAt(text, pos)) {
            end = pos;
            break;
        }
    }
    return AString(end - start, text.GetString() + start);
}

bool HoldsExcludedTerm(const AString& entry) {
    for (const char* term : kExcludedTerms) {
        if (HoldsAtCharBoundary(entry, term, static_cast<int>(std::strlen(term)))) {
            return true;
        }
    }
    return false;
}

bool IsSearchedRule(const ForecastRule& rule, int category) {
    if (rule.flags & kNotSearched) {
        return false;
    }
    const bool sayingsOfParts = category == kSectionTwoPartSayings || category == kSectionPoems;
    return !sayingsOfParts || rule.IsCyclic();
}

}  // namespace

int CChnChars::FindInForecastCategory(const AString& text, AStringArray& results, int category,
                                      int clause) {
    if (category < 0 || category >= kForecastSectionCount) {
        return 0;
    }
    // The sayings live in the forecast data, which the word forecast's setting may have left
    // unloaded; the search loads it for itself (the forecast still follows its setting).
    if (m_forecast == nullptr && !LoadForecastData()) {
        return 0;
    }
    int added = 0;
    const ForecastRuleSpan rules = m_forecast->rules[category];
    for (int i = 0; i < rules.GetSize(); ++i) {
        if (!IsSearchedRule(*rules[i], category)) {
            continue;
        }
        m_captures.Clear();
        AStringArray entries;
        if (!GetForecastResult(rules[i], 0, entries, category)) {
            continue;
        }
        for (int e = 0; e < entries.GetSize(); ++e) {
            const int at =
                text.IsEmpty() ? 0 : FindAtCharBoundary(entries[e], text, text.GetByteLength());
            if (at < 0 || HoldsExcludedTerm(entries[e])) {
                continue;
            }
            const bool whole = clause == 0 || text.IsEmpty();
            results.Add(whole ? entries[e] : ClauseAround(entries[e], at, text.GetByteLength()));
            ++added;
        }
    }
    return added;
}
