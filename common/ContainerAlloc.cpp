/*
 * Allocates container memory with malloc and calloc, and turns every unmet request into
 * std::bad_alloc through ThrowContainerAllocFailure. This includes a size product or sum that
 * would overflow. A shared atomic countdown, set and cleared by ContainerAllocFailureScope, lets
 * tests make allocations fail once a given number have succeeded; both allocators consult it
 * before touching the heap.
 */
#include "ContainerAlloc.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the injected failures start; negative: no failures.
std::atomic<long> g_allocationsBeforeFailure{-1};

// Decrements the countdown atomically, and a failed exchange reloads `left` and retries. With a
// count of 2, two calls succeed (2 to 1, then 1 to 0) and every later call fails while the counter
// stays at zero.
bool InjectedFailure() {
    long left = g_allocationsBeforeFailure.load();
    while (left >= 0) {
        if (left == 0) {
            return true;
        }
        if (g_allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
            return false;
        }
    }
    return false;
}

}  // namespace

void ThrowContainerAllocFailure() {
    throw std::bad_alloc();
}

void* ContainerMalloc(size_t count, size_t size) {
    // Checked before multiplying, so a wrapped product never asks malloc for a block smaller than
    // the caller needs.
    if (size != 0 && count > SIZE_MAX / size) {
        ThrowContainerAllocFailure();
    }
    void* block = InjectedFailure() ? nullptr : std::malloc(count * size);
    if (block == nullptr) {
        ThrowContainerAllocFailure();
    }
    return block;
}

void* ContainerCalloc(size_t count, size_t size) {
    void* block = InjectedFailure() ? nullptr : std::calloc(count, size);
    if (block == nullptr) {
        ThrowContainerAllocFailure();
    }
    return block;
}

int ContainerGrownSize(int size, int added) {
    if (added > INT_MAX - size) {
        ThrowContainerAllocFailure();
    }
    return size + added;
}

ContainerAllocFailureScope::ContainerAllocFailureScope(long count) {
    g_allocationsBeforeFailure = count;
}

// Ending any scope turns injection off, even while an outer scope is still alive.
ContainerAllocFailureScope::~ContainerAllocFailureScope() {
    g_allocationsBeforeFailure = -1;
}
