#include "SharedTextPool.h"

const AString& SharedTextPool::Get(std::string_view text) {
    const auto found = m_strings.find(text);
    if (found != m_strings.end()) {
        return found->second;
    }
    AString shared(static_cast<int>(text.size()), text.data());
    const std::string_view key(shared.GetString(), text.size());
    return m_strings.emplace(key, std::move(shared)).first->second;
}
