// A forecast rule as the data build and the tests make it before writing "fccdic.bin": one
// heap object per rule and per child, each rule owning its children, and the owning list of
// the rules of one section. The engine never holds these: it reads the file into ForecastData.
#pragma once

#include <cstdint>

#include "AArray.h"
#include "AString.h"
#include "AStringArray.h"
#include "ForecastRule.h"

// Stop and not-after lists grow by this many entries.
constexpr int kRuleTextListGrowBy = 10;
constexpr int kRuleChildGrowBy = 16;

struct ForecastRuleNode;

// Owns its rules: freeing the list frees every rule and, through them, their children.
class ForecastRuleNodeList {
  public:
    ForecastRuleNodeList() { m_rules.SetGrowBy(kRuleChildGrowBy); }
    ForecastRuleNodeList(const ForecastRuleNodeList&) = delete;
    ForecastRuleNodeList& operator=(const ForecastRuleNodeList&) = delete;
    ~ForecastRuleNodeList() { Clear(); }

    int GetSize() const { return m_rules.GetSize(); }
    ForecastRuleNode* operator[](int index) const { return m_rules[index]; }
    // A new reset rule appended to the list, owned by it.
    ForecastRuleNode* AddNew();
    // Room for `count` rules at once: a section holds tens of thousands, which growing by
    // the children's small step would copy over and over.
    void Reserve(int count);
    // Takes every rule of other, which is left empty.
    void TakeFrom(ForecastRuleNodeList& other);
    void Clear();

  private:
    AArray<ForecastRuleNode*> m_rules;
};

struct ForecastRuleNode {
    ForecastRuleNode() { Reset(); }
    ForecastRuleNode(const ForecastRuleNode&) = delete;
    ForecastRuleNode& operator=(const ForecastRuleNode&) = delete;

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
    ForecastRuleNodeList children;
};
