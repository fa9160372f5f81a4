// Emptying and re-sizing of the untyped maps.
#include "AMapCore.h"

// Default no-ops; AMapStringTo overrides both to build and destroy its strings in place.
void AMapCore::ConstructNode(AMapNode*) {}
void AMapCore::DestroyNode(AMapNode*) {}

void AMapCore::RemoveAll() {
    m_chains.Clear([this](AMapNode* node) { DestroyNode(node); });
}

void AMapCore::InitHashTable(int n) {
    m_chains.Resize(n, [this](const AMapNode* node) { return HashOfNode(node); });
}

AMapNode* AMapCore::NewAssoc() {
    auto* node = static_cast<AMapNode*>(m_chains.TakeNode());
    // The pool left its free-list link in this same first pointer.
    node->next = nullptr;
    ConstructNode(node);
    return node;
}
