// A block is a pointer to the previously allocated block, padded to the strictest
// alignment, followed by nodesPerBlock nodes of nodeSize bytes (a sizeof, so each node
// stays aligned).
#include "ANodePool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ContainerAlloc.h"

namespace {

constexpr size_t kBlockHeaderSize = alignof(std::max_align_t) > sizeof(void*)
                                        ? alignof(std::max_align_t)
                                        : sizeof(void*);

void* NextOf(void* node) {
    void* next;
    std::memcpy(&next, node, sizeof next);
    return next;
}

void SetNext(void* node, void* next) {
    std::memcpy(node, &next, sizeof next);
}

}  // namespace

ANodePool::ANodePool(size_t nodeSize, int nodesPerBlock)
    : m_nodeSize(std::max(nodeSize, sizeof(void*))), m_nodesPerBlock(std::max(nodesPerBlock, 1)) {}

ANodePool::~ANodePool() {
    FreeAll();
}

void ANodePool::AddBlock() {
    const size_t nodeCount = static_cast<size_t>(m_nodesPerBlock);
    if (m_nodeSize > (SIZE_MAX - kBlockHeaderSize) / nodeCount) {
        ThrowContainerAllocFailure();
    }
    auto* block =
        static_cast<unsigned char*>(ContainerMalloc(1, kBlockHeaderSize + m_nodeSize * nodeCount));
    SetNext(block, m_blocks);
    m_blocks = block;
    ++m_blockCount;
    // Pushed from the last node down, so that the nodes come out in address order.
    unsigned char* nodes = block + kBlockHeaderSize;
    for (int i = m_nodesPerBlock - 1; i >= 0; --i) {
        void* node = nodes + m_nodeSize * static_cast<size_t>(i);
        SetNext(node, m_freeList);
        m_freeList = node;
    }
}

void* ANodePool::Take() {
    if (m_freeList == nullptr) {
        AddBlock();
    }
    void* node = m_freeList;
    m_freeList = NextOf(node);
    return node;
}

void ANodePool::FreeAll() {
    while (m_blocks != nullptr) {
        void* previous = NextOf(m_blocks);
        std::free(m_blocks);
        m_blocks = previous;
    }
    m_freeList = nullptr;
    m_blockCount = 0;
}
