// Maps to untyped pointers keyed by a 16-bit code or by a pointer. The pointed-to values
// are not owned. Numeric keys hash by their low bits only, so these maps use 16 or 32 of
// their 64 buckets: they hold small tables (keyboard neighbours, per-object lookups).
#pragma once

#include <cstdint>

#include "AMapCore.h"

template <typename KeyT, uint32_t kHashMask>
class AMapScalarToPtr : public AMapCore {
  public:
    explicit AMapScalarToPtr(int nodesPerBlock) : AMapCore(sizeof(Node), nodesPerBlock) {}
    ~AMapScalarToPtr() override { RemoveAll(); }

    bool Lookup(KeyT key, void*& value) const {
        const Node* node = Find(key);
        if (node == nullptr) {
            return false;
        }
        value = node->value;
        return true;
    }

    // The key's value, inserted as null when absent.
    void*& operator[](KeyT key) {
        Node* node = Find(key);
        if (node == nullptr) {
            node = static_cast<Node*>(NewAssoc());
            node->key = key;
            m_chains.LinkAtHead(node, m_chains.BucketOf(Hash(key)));
        }
        return node->value;
    }

  private:
    struct Node : AMapNode {
        KeyT key;
        void* value;
    };

    static uint32_t Hash(uint16_t key) { return key & kHashMask; }
    static uint32_t Hash(const void* key) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) & kHashMask);
    }

    void ConstructNode(AMapNode* node) override {
        static_cast<Node*>(node)->key = KeyT{};
        static_cast<Node*>(node)->value = nullptr;
    }
    uint32_t HashOfNode(const AMapNode* node) const override {
        return Hash(static_cast<const Node*>(node)->key);
    }

    Node* Find(KeyT key) const {
        for (AMapNode* n = m_chains.Head(m_chains.BucketOf(Hash(key))); n != nullptr; n = n->next) {
            auto* node = static_cast<Node*>(n);
            if (node->key == key) {
                return node;
            }
        }
        return nullptr;
    }
};

class AMapWordToPtr : public AMapScalarToPtr<uint16_t, 0xFu> {
  public:
    using AMapScalarToPtr::AMapScalarToPtr;
};

class AMapPtrToPtr : public AMapScalarToPtr<const void*, 0x1Fu> {
  public:
    using AMapScalarToPtr::AMapScalarToPtr;
};
