// Typed chained hash map for the engine's keyed records. Like the untyped maps it chains
// nodes in 64 buckets and allocates them in blocks, but it has no virtual operations:
// each instance builds and destroys its key and value types directly.
#pragma once

#include <cstdint>
#include <new>

#include "AMapChains.h"
#include "AMapKeyTraits.h"

template <typename KEY, typename VALUE>
class AMap {
  public:
    using Traits = AMapKeyTraits<KEY>;

    explicit AMap(int nodesPerBlock) : m_chains(sizeof(Node), nodesPerBlock) {}
    AMap(const AMap&) = delete;
    AMap& operator=(const AMap&) = delete;
    ~AMap() { RemoveAll(); }

    int GetCount() const { return m_chains.GetCount(); }
    int GetTableSize() const { return m_chains.GetTableSize(); }
    bool HasHashTable() const { return m_chains.HasTable(); }
    int GetBlockCount() const { return m_chains.GetBlockCount(); }
    static constexpr bool IsStringKey() { return Traits::kIsStringKey; }

    // The key's value, inserted with a default-built value when absent.
    VALUE& operator[](const KEY& key) {
        int bucket;
        Node* node = GetAssocAt(key, bucket);
        if (node == nullptr) {
            node = new (m_chains.TakeNode()) Node(key);
            m_chains.LinkAtHead(node, bucket);
        }
        return node->value;
    }

    // Inserts the key when absent, then replaces its value by a copy of value.
    void SetAt(const KEY& key, const VALUE& value) { (*this)[key] = value; }

    // True with the value copied into out when the key is present; out untouched otherwise.
    bool Lookup(const KEY& key, VALUE& out) const {
        int bucket;
        const Node* node = GetAssocAt(key, bucket);
        if (node == nullptr) {
            return false;
        }
        out = node->value;
        return true;
    }

    // Pointer to the key's value, or null; for callers that read in place.
    VALUE* Find(const KEY& key) {
        int bucket;
        Node* node = GetAssocAt(key, bucket);
        return node ? &node->value : nullptr;
    }

    // Calls fn(key, value) for every entry in bucket order; fn must not change the map.
    template <typename Fn>
    void ForEach(Fn fn) const {
        AMapPosition pos = m_chains.Start();
        while (const AMapNode* n = m_chains.Step(pos)) {
            const auto* node = static_cast<const Node*>(n);
            fn(node->key, node->value);
        }
    }

    void RemoveAll() {
        m_chains.Clear([](AMapNode* node) { static_cast<Node*>(node)->~Node(); });
    }

  private:
    struct Node : AMapNode {
        explicit Node(const KEY& k) : AMapNode{nullptr}, key(k), value() {}
        KEY key;
        VALUE value;
    };

    // The node of the key or null; always writes the key's bucket.
    Node* GetAssocAt(const KEY& key, int& bucket) const {
        bucket = m_chains.BucketOf(Traits::Hash(key));
        for (AMapNode* n = m_chains.Head(bucket); n != nullptr; n = n->next) {
            auto* node = static_cast<Node*>(n);
            if (Traits::Equal(node->key, key)) {
                return node;
            }
        }
        return nullptr;
    }

    AMapChains m_chains;
};
