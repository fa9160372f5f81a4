// The forecast rule's type rules and text comparison.
#include "ForecastRule.h"

#include <cstring>

bool RuleTypeIgnoresChildren(uint8_t type) {
    switch (type) {
        case kRuleLiteral:
        case kRuleFreeStretch:
        case kRuleNumeral:
        case kRuleWordClass:
        case kRulePairedWordClass:
            return true;
        default:
            return false;
    }
}

bool ForecastText::Equals(const char* bytes, int length) const {
    return length == m_length && std::memcmp(bytes, m_bytes, static_cast<size_t>(length)) == 0;
}
