// Node allocation for the chained maps: nodes come from blocks of a fixed count, go onto a
// free list, and are given back only all at once when the map is emptied or destroyed.
#pragma once

#include <cstddef>

class ANodePool {
  public:
    ANodePool(size_t nodeSize, int nodesPerBlock);
    ANodePool(const ANodePool&) = delete;
    ANodePool& operator=(const ANodePool&) = delete;
    ~ANodePool();

    // Raw storage for one node; the caller builds the node in it. Throws std::bad_alloc
    // (ContainerAlloc.h) when a new block cannot be had; the pool is then unchanged.
    void* Take();
    // Frees every block. The caller has destroyed every node it built.
    void FreeAll();

    int GetBlockCount() const { return m_blockCount; }
    int GetNodesPerBlock() const { return m_nodesPerBlock; }

  private:
    void AddBlock();

    size_t m_nodeSize;
    int m_nodesPerBlock;
    void* m_blocks = nullptr;    // newest block; each block starts with the previous one
    void* m_freeList = nullptr;  // free nodes, linked through their first pointer
    int m_blockCount = 0;
};
