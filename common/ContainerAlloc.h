// Memory of the project's strings, arrays and map node pools. A request that cannot be met
// - the heap has no block that large, or the size does not fit the counters - ends in
// std::bad_alloc, as it does for the standard containers the engine also uses, and the
// container is left as it was before the call. The engine catches it where an operation can
// fail alone (learning a phrase); anywhere else it ends the process cleanly instead of
// writing through a null pointer.
#pragma once

#include <cstddef>

// malloc and calloc of count elements of size bytes; never null.
void* ContainerMalloc(size_t count, size_t size);
void* ContainerCalloc(size_t count, size_t size);
// size + added as an element or byte count of a container; throws std::bad_alloc when it
// leaves the int range.
int ContainerGrownSize(int size, int added);
[[noreturn]] void ThrowContainerAllocFailure();

// Tests: the next `count` allocations succeed, every later one fails, until the scope ends.
class ContainerAllocFailureScope {
  public:
    explicit ContainerAllocFailureScope(long count);
    ~ContainerAllocFailureScope();
    ContainerAllocFailureScope(const ContainerAllocFailureScope&) = delete;
    ContainerAllocFailureScope& operator=(const ContainerAllocFailureScope&) = delete;
};
