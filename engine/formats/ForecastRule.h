// The word forecast's rule record: one heap object per rule and per child, each rule owning
// its children, and the owning list of the rules of one section.
#pragma once

#include <cstdint>

#include "AArray.h"
#include "AString.h"
#include "AStringArray.h"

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
// Stop and not-after lists grow by this many entries.
constexpr int kRuleTextListGrowBy = 10;
constexpr int kRuleChildGrowBy = 16;

struct ForecastRule;

// Owns its rules: freeing the list frees every rule and, through them, their children.
class ForecastRuleList {
  public:
    ForecastRuleList() { m_rules.SetGrowBy(kRuleChildGrowBy); }
    ForecastRuleList(const ForecastRuleList&) = delete;
    ForecastRuleList& operator=(const ForecastRuleList&) = delete;
    ~ForecastRuleList() { Clear(); }

    int GetSize() const { return m_rules.GetSize(); }
    ForecastRule* operator[](int index) const { return m_rules[index]; }
    // A new reset rule appended to the list, owned by it.
    ForecastRule* AddNew();
    // Room for `count` rules at once: a section holds tens of thousands, which growing by
    // the children's small step would copy over and over.
    void Reserve(int count);
    // Takes every rule of other, which is left empty.
    void TakeFrom(ForecastRuleList& other);
    void Clear();

  private:
    AArray<ForecastRule*> m_rules;
};

struct ForecastRule {
    ForecastRule() { Reset(); }
    ForecastRule(const ForecastRule&) = delete;
    ForecastRule& operator=(const ForecastRule&) = delete;

    // Every number 0, the text and both lists empty, the children freed.
    void Reset();
    bool IsCyclic() const { return type == kRuleCyclic; }
    // Types whose stored child count is read and ignored.
    bool IgnoresChildren() const;

    uint8_t type;
    uint32_t reference;
    uint16_t flags;
    uint8_t captureLetter;
    uint8_t minLength;
    uint8_t maxLength;
    uint8_t split;
    char endChars[kRuleEndCharBytes];
    AString text;
    AStringArray stopTexts;
    AStringArray notAfterTexts;
    ForecastRuleList children;
};
