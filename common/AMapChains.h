// The bucket chains shared by the untyped maps (AMapCore) and the typed map (AMap): a table
// of chain heads, the entry count and the node pool. Node contents and hashing belong to
// the owner; every node starts with its chain link.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "ANodePool.h"
#include "ContainerAlloc.h"

struct AMapNode {
    AMapNode* next;
};

// One step of an iteration. Emptying or re-sizing the map invalidates every position, and
// a position handed in after that ends the iteration instead of reading a freed node.
struct AMapPosition {
    AMapNode* node = nullptr;
    int bucket = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return node != nullptr; }
};

class AMapChains {
  public:
    static constexpr int kDefaultTableSize = 64;

    AMapChains(size_t nodeSize, int nodesPerBlock) : m_pool(nodeSize, nodesPerBlock) {}
    AMapChains(const AMapChains&) = delete;
    AMapChains& operator=(const AMapChains&) = delete;
    // The owner destroys its nodes (Clear) before this runs; only memory is left here.
    ~AMapChains() { std::free(m_buckets); }

    int GetCount() const { return m_count; }
    int GetTableSize() const { return m_tableSize; }
    bool HasTable() const { return m_buckets != nullptr; }
    int GetBlockCount() const { return m_pool.GetBlockCount(); }

    int BucketOf(uint32_t hash) const {
        return static_cast<int>(hash % static_cast<uint32_t>(m_tableSize));
    }
    AMapNode* Head(int bucket) const { return m_buckets ? m_buckets[bucket] : nullptr; }

    // Raw storage for a new entry's node, with the table made on first use. Throws
    // std::bad_alloc (ContainerAlloc.h) when either cannot be had; the map is then unchanged.
    void* TakeNode() {
        if (m_buckets == nullptr) {
            m_buckets = NewTable(m_tableSize);
        }
        return m_pool.Take();
    }
    // Puts a node built in TakeNode's storage at the head of its bucket and counts it.
    void LinkAtHead(AMapNode* node, int bucket) {
        node->next = m_buckets[bucket];
        m_buckets[bucket] = node;
        ++m_count;
    }

    // Destroys every node through destroy(node), then frees the table and every block.
    // The table size stays.
    template <typename DestroyFn>
    void Clear(DestroyFn destroy) {
        for (int b = 0; m_buckets != nullptr && b < m_tableSize; ++b) {
            for (AMapNode* node = m_buckets[b]; node != nullptr;) {
                AMapNode* next = node->next;
                destroy(node);
                node = next;
            }
        }
        std::free(m_buckets);
        m_buckets = nullptr;
        m_count = 0;
        m_pool.FreeAll();
        ++m_generation;
    }

    // Makes a table of n heads and moves every node into it by hashOf(node); within a
    // bucket the nodes keep their order. n below 1 changes nothing. Throws std::bad_alloc
    // when the table cannot be had; the map is then unchanged.
    template <typename HashFn>
    void Resize(int n, HashFn hashOf) {
        if (n < 1) {
            return;
        }
        AMapNode** table = NewTable(n);
        AMapNode** tails = nullptr;
        try {
            tails = NewTable(n);
        } catch (...) {
            std::free(table);
            throw;
        }
        AMapNode** old = m_buckets;
        const int oldSize = m_tableSize;
        m_tableSize = n;
        m_buckets = table;
        for (int b = 0; old != nullptr && b < oldSize; ++b) {
            for (AMapNode* node = old[b]; node != nullptr;) {
                AMapNode* next = node->next;
                const int bucket = BucketOf(hashOf(node));
                node->next = nullptr;
                (tails[bucket] ? tails[bucket]->next : m_buckets[bucket]) = node;
                tails[bucket] = node;
                node = next;
            }
        }
        std::free(tails);
        std::free(old);
        ++m_generation;
    }

    // Position of the first entry, in bucket order; false when the map is empty.
    AMapPosition Start() const {
        AMapPosition pos;
        pos.generation = m_generation;
        pos.bucket = -1;
        pos.node = NextNonEmptyBucket(pos.bucket);
        return pos;
    }

    // Returns the entry at pos and moves pos on (to an empty position after the last
    // entry); null, with pos emptied, when pos is stale or already at the end.
    AMapNode* Step(AMapPosition& pos) const {
        if (pos.node == nullptr || pos.generation != m_generation) {
            pos.node = nullptr;
            return nullptr;
        }
        AMapNode* current = pos.node;
        pos.node = current->next ? current->next : NextNonEmptyBucket(pos.bucket);
        return current;
    }

  private:
    static AMapNode** NewTable(int n) {
        return static_cast<AMapNode**>(ContainerCalloc(static_cast<size_t>(n), sizeof(AMapNode*)));
    }

    // Moves bucket on to the next non-empty bucket and returns its head (null at the end).
    AMapNode* NextNonEmptyBucket(int& bucket) const {
        while (m_buckets != nullptr && ++bucket < m_tableSize) {
            if (m_buckets[bucket] != nullptr) {
                return m_buckets[bucket];
            }
        }
        return nullptr;
    }

    AMapNode** m_buckets = nullptr;
    int m_tableSize = kDefaultTableSize;
    int m_count = 0;
    uint32_t m_generation = 0;
    ANodePool m_pool;
};
