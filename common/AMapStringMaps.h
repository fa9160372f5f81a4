// Maps keyed by text: to strings (character parts, string tables read from files) and to
// untyped pointers (process-wide tables). The map owns its key and value strings; pointer
// values are not owned.
#pragma once

#include <cstring>
#include <new>

#include "AMapCore.h"
#include "AMapKeyTraits.h"
#include "AString.h"

template <typename VALUE>
class AMapStringTo : public AMapCore {
  public:
    explicit AMapStringTo(int nodesPerBlock) : AMapCore(sizeof(Node), nodesPerBlock) {}
    ~AMapStringTo() override { RemoveAll(); }

    // True with the value copied out (a string value is shared) when the key is present;
    // out untouched otherwise. A null key is never present.
    bool Lookup(const char* key, VALUE& value) const {
        if (key == nullptr) {
            return false;
        }
        int bucket;
        const Node* node = GetAssocAt(key, bucket);
        if (node == nullptr) {
            return false;
        }
        value = node->value;
        return true;
    }

    // The key's value, inserted empty (or null) when absent. A null key is refused: nothing
    // is inserted, and the value handed back is a scratch one outside the map, emptied anew
    // on each such call.
    VALUE& operator[](const char* key) {
        if (key == nullptr) {
            m_refusedKeyValue = VALUE{};
            return m_refusedKeyValue;
        }
        int bucket;
        Node* node = GetAssocAt(key, bucket);
        if (node == nullptr) {
            node = static_cast<Node*>(NewAssoc());
            node->key = key;
            m_chains.LinkAtHead(node, bucket);
        }
        return node->value;
    }

    // Iteration in bucket order, newest first within a bucket:
    //   for (AMapPosition pos = map.GetStartPosition(); pos;) map.GetNextAssoc(pos, k, v);
    // RemoveAll or InitHashTable ends an iteration under way: the next step returns false.
    AMapPosition GetStartPosition() const { return m_chains.Start(); }
    bool GetNextAssoc(AMapPosition& pos, AString& key, VALUE& value) const {
        const auto* node = static_cast<const Node*>(m_chains.Step(pos));
        if (node == nullptr) {
            return false;
        }
        key = node->key;
        value = node->value;
        return true;
    }

  private:
    struct Node : AMapNode {
        AString key;
        VALUE value{};
    };

    VALUE m_refusedKeyValue{};

    // The node of the key or null; always writes the key's bucket.
    Node* GetAssocAt(const char* text, int& bucket) const {
        bucket = m_chains.BucketOf(HashMapKeyText(text));
        const size_t length = std::strlen(text);
        for (AMapNode* n = m_chains.Head(bucket); n != nullptr; n = n->next) {
            auto* node = static_cast<Node*>(n);
            if (MapKeyEquals(node->key, text, length)) {
                return node;
            }
        }
        return nullptr;
    }

    void ConstructNode(AMapNode* node) override { new (node) Node(); }
    void DestroyNode(AMapNode* node) override { static_cast<Node*>(node)->~Node(); }
    uint32_t HashOfNode(const AMapNode* node) const override {
        return HashMapKeyText(static_cast<const Node*>(node)->key.GetString());
    }
};

class AMapStringToString : public AMapStringTo<AString> {
  public:
    using AMapStringTo::AMapStringTo;
};

class AMapStringToPtr : public AMapStringTo<void*> {
  public:
    using AMapStringTo::AMapStringTo;
};
