// Base of the untyped chained hash maps: 64 bucket chains, nodes allocated in blocks, node
// construction and destruction left to two virtual operations of the derived class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "AMapChains.h"

class AMapCore {
  public:
    AMapCore(const AMapCore&) = delete;
    AMapCore& operator=(const AMapCore&) = delete;
    // A derived class must call RemoveAll in its own destructor: by the time this one runs
    // the derived DestroyNode is no longer reachable.
    virtual ~AMapCore() = default;

    void RemoveAll();
    // Re-sizes the bucket table to n heads; entries already held move into the new table.
    void InitHashTable(int n);

    int GetCount() const { return m_chains.GetCount(); }
    int GetTableSize() const { return m_chains.GetTableSize(); }
    bool HasHashTable() const { return m_chains.HasTable(); }
    int GetBlockCount() const { return m_chains.GetBlockCount(); }

  protected:
    AMapCore(size_t nodeSize, int nodesPerBlock) : m_chains(nodeSize, nodesPerBlock) {}

    virtual void ConstructNode(AMapNode* node);
    virtual void DestroyNode(AMapNode* node);
    // The full hash of a node's key; the bucket is this modulo the table size.
    virtual uint32_t HashOfNode(const AMapNode* node) const = 0;

    // A fresh node built with ConstructNode, not yet in any chain (LinkAtHead counts it).
    AMapNode* NewAssoc();

    AMapChains m_chains;
};
