// Ownership and reset of the forecast rules the data build writes.
#include "ForecastRuleNode.h"

#include <cstring>

ForecastRuleNode* ForecastRuleNodeList::AddNew() {
    auto* rule = new ForecastRuleNode;
    m_rules.Add(rule);
    return rule;
}

void ForecastRuleNodeList::Reserve(int count) {
    if (count > m_rules.GetSize()) {
        m_rules.SetGrowBy(count - m_rules.GetSize());
    }
}

void ForecastRuleNodeList::TakeFrom(ForecastRuleNodeList& other) {
    if (&other == this) {
        return;
    }
    Clear();
    m_rules.Copy(other.m_rules);
    // The pointers now belong here: drop them from other without freeing the rules.
    other.m_rules.RemoveAll();
}

void ForecastRuleNodeList::Clear() {
    for (int i = 0; i < m_rules.GetSize(); ++i) {
        delete m_rules[i];
    }
    m_rules.RemoveAll();
}

void ForecastRuleNode::Reset() {
    type = kRuleNone;
    reference = 0;
    flags = 0;
    captureLetter = 0;
    minLength = 0;
    maxLength = 0;
    split = 0;
    std::memset(endChars, 0, sizeof(endChars));
    text.Empty();
    stopTexts.RemoveAll();
    stopTexts.SetSize(0, kRuleTextListGrowBy);
    notAfterTexts.RemoveAll();
    notAfterTexts.SetSize(0, kRuleTextListGrowBy);
    children.Clear();
}

bool ForecastRuleNode::IgnoresChildren() const {
    return RuleTypeIgnoresChildren(type);
}
