// The word forecast's rule record as the engine holds it: every rule of "fccdic.bin" in one
// array, a rule's children a run of that array, its texts in one store of NUL-terminated
// bytes. ForecastData owns all three; a rule only points into them.
#pragma once

#include <cstdint>

#include "AString.h"

// Rule types as stored; 11 to 14 are accepted and do nothing.
enum ForecastRuleType : uint8_t {
    kRuleNone = 0,
    kRuleCyclic = 1,
    kRuleSequence = 2,
    kRuleLiteral = 3,
    kRuleFreeStretch = 4,
    kRuleOptional = 5,
    kRuleAlternatives = 6,
    kRuleSwitchablePair = 7,
    kRuleNumeral = 8,
    kRuleWordClass = 9,
    kRulePairedWordClass = 10,
    kRuleLastType = 14,
};

// Flag bits of a rule.
constexpr uint16_t kRuleKeepsProgress = 0x0001;
constexpr uint16_t kRuleProducesNothing = 0x0002;
constexpr uint16_t kRuleTurnable = 0x0004;
constexpr uint16_t kRuleAppendsOutputChar = 0x0008;
constexpr uint16_t kRuleStartsAtBoundary = 0x0010;
constexpr uint16_t kRuleIndexedAnyway = 0x0020;
constexpr uint16_t kRuleForecastAfterGap = 0x0040;
constexpr uint16_t kRuleMayStart = 0x0100;
constexpr uint16_t kRuleNeverStarts = 0x0200;
constexpr uint16_t kRuleShortenable = 0x0800;
constexpr uint16_t kRuleNotSearched1 = 0x1000;
constexpr uint16_t kRuleNotSearched2 = 0x2000;

// End characters: up to six bytes and their NUL.
constexpr int kRuleEndCharBytes = 7;

// Types whose stored child count is read and ignored.
constexpr bool RuleTypeIgnoresChildren(uint8_t type) {
    return type == kRuleLiteral || type == kRuleFreeStretch || type == kRuleNumeral ||
           type == kRuleWordClass || type == kRulePairedWordClass;
}

// A text of the forecast data: its bytes stay where the data keeps them, a NUL after them.
class StoredText {
  public:
    StoredText() = default;
    StoredText(const char* bytes, int length) : m_bytes(bytes), m_length(length) {}

    const char* GetString() const { return m_bytes; }
    int GetByteLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    operator const char*() const { return m_bytes; }  // NOLINT: reads like the AString it was
    AString ToAString() const { return AString(m_length, m_bytes); }
    bool Equals(const char* bytes, int length) const;

  private:
    const char* m_bytes = "";
    int m_length = 0;
};

// A run of texts: a rule's stop or not-after texts, the words of a class.
class StoredTextList {
  public:
    StoredTextList() = default;
    StoredTextList(const StoredText* first, int count) : m_first(first), m_count(count) {}

    int GetSize() const { return m_count; }
    const StoredText& operator[](int index) const { return m_first[index]; }

  private:
    const StoredText* m_first = nullptr;
    int m_count = 0;
};

struct ForecastRule;

// A run of rules: the top-level rules of a section, the children of a rule.
class ForecastRuleSpan {
  public:
    ForecastRuleSpan() = default;
    ForecastRuleSpan(const ForecastRule* first, int count) : m_first(first), m_count(count) {}

    int GetSize() const { return m_count; }
    const ForecastRule* operator[](int index) const;

  private:
    const ForecastRule* m_first = nullptr;
    int m_count = 0;
};

// Filled by the reader only. Pointers and counts are packed apart from the views the
// accessors make of them: a full rule set holds some 170 000 records.
struct ForecastRule {
    bool IsCyclic() const { return type == kRuleCyclic; }
    bool IgnoresChildren() const { return RuleTypeIgnoresChildren(type); }
    StoredText Text() const { return {textBytes, textLength}; }
    StoredTextList StopTexts() const { return {listTexts, stopCount}; }
    StoredTextList NotAfterTexts() const { return {listTexts + stopCount, notAfterCount}; }
    ForecastRuleSpan Children() const { return {firstChild, childCount}; }

    const char* textBytes = "";
    const StoredText* listTexts = nullptr;  // the stop texts, then the not-after texts
    const ForecastRule* firstChild = nullptr;
    uint32_t reference = 0;
    uint16_t flags = 0;
    uint8_t type = kRuleNone;
    uint8_t captureLetter = 0;
    uint8_t minLength = 0;
    uint8_t maxLength = 0;
    uint8_t split = 0;
    uint8_t textLength = 0;
    uint8_t stopCount = 0;
    uint8_t notAfterCount = 0;
    uint8_t childCount = 0;
    char endChars[kRuleEndCharBytes] = {};
};

inline const ForecastRule* ForecastRuleSpan::operator[](int index) const {
    return m_first + index;
}
