// The string allocator: size-class free lists for small blocks, the process-wide lock and the
// shared empty string that every empty AString points to.
#include <cstdlib>
#include <mutex>

#include "AString.h"
#include "ContainerAlloc.h"

namespace {

// Every block gets this many bytes beyond its size, so a 16-bit terminator or a stray
// over-read at the end of a full block stays inside memory we own.
constexpr int kBlockSlack = 8;

struct FreeBlock {
    FreeBlock* next;  // a free block is linked through its first bytes
};

FreeBlock* g_freeLists[kAStringFreeListCount];

std::recursive_mutex& LockMutex() {
    // Created on first use and never destroyed: strings in static objects may be released
    // after every other static is gone.
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace

AStringLock::AStringLock() {
    LockMutex().lock();
}

AStringLock::~AStringLock() {
    LockMutex().unlock();
}

void* AStringAllocBlock(int size) {
    if (size <= 0)
        ThrowContainerAllocFailure();
    if (size >= kAStringSmallBlockLimit)
        return ContainerMalloc(1, static_cast<size_t>(size) + kBlockSlack);
    AStringLock lock;
    FreeBlock*& head = g_freeLists[size / 4];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ContainerMalloc(1, static_cast<size_t>(size) + kBlockSlack);
}

void AStringFreeBlock(void* block, int size) {
    if (size >= kAStringSmallBlockLimit) {
        std::free(block);
        return;
    }
    AStringLock lock;
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = g_freeLists[size / 4];
    g_freeLists[size / 4] = freed;
}

int AStringFreeListLength(int size) {
    if (size < 0 || size >= kAStringSmallBlockLimit)
        return 0;
    AStringLock lock;
    int count = 0;
    for (FreeBlock* b = g_freeLists[size / 4]; b; b = b->next)
        ++count;
    return count;
}
