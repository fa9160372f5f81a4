// Storage management of the untyped arrays. Elements are moved as plain bytes: every
// element type kept here (a string's block pointer, a number) tolerates that.
#include "AArrCore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ContainerAlloc.h"

AArrCore::AArrCore(size_t elementSize) : m_elementSize(static_cast<int>(elementSize)) {}

AArrCore::~AArrCore() {
    // The derived class has already destroyed its elements; only the block is left.
    std::free(m_data);
}

void AArrCore::ConstructElement(void*) {}
void AArrCore::DestroyElement(void*) {}
void AArrCore::CopyElement(void*, const void*) {}

void* AArrCore::RawElementAt(int index) const {
    return m_data + static_cast<size_t>(index) * m_elementSize;
}

void AArrCore::ConstructRange(int from, int to) {
    for (int i = from; i < to; ++i) {
        ConstructElement(RawElementAt(i));
    }
}

void AArrCore::DestroyRange(int from, int to) {
    for (int i = from; i < to; ++i) {
        DestroyElement(RawElementAt(i));
    }
}

void AArrCore::Grow(int n) {
    // The step is cut at the int range; only n itself must fit.
    const int capacity =
        std::max(n, m_capacity > INT_MAX - m_growBy ? INT_MAX : m_capacity + m_growBy);
    auto* data = static_cast<unsigned char*>(
        ContainerMalloc(static_cast<size_t>(capacity), static_cast<size_t>(m_elementSize)));
    if (m_size > 0) {
        std::memcpy(data, m_data, static_cast<size_t>(m_size) * m_elementSize);
    }
    std::free(m_data);
    m_data = data;
    m_capacity = capacity;
}

void AArrCore::SetSize(int n, int growBy) {
    if (n < 0) {
        n = 0;
    }
    if (growBy == 0) {
        growBy = std::clamp(m_size / 16, kMinComputedGrowBy, kMaxComputedGrowBy);
    }
    if (growBy > 0) {
        m_growBy = growBy;
    }
    if (m_data == nullptr) {
        if (n == 0) {
            return;
        }
        m_data = static_cast<unsigned char*>(
            ContainerMalloc(static_cast<size_t>(n), static_cast<size_t>(m_elementSize)));
        m_capacity = n;
        m_size = 0;
    } else if (n > m_capacity) {
        Grow(n);
    }
    if (n > m_size) {
        ConstructRange(m_size, n);
    } else {
        DestroyRange(n, m_size);
    }
    m_size = n;
}

void AArrCore::RemoveAll() {
    DestroyRange(0, m_size);
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_growBy = kDefaultGrowBy;
}

void AArrCore::RemoveAt(int index, int count) {
    if (count <= 0) {
        return;
    }
    DestroyRange(index, index + count);
    const int tail = m_size - index - count;
    if (tail > 0) {
        std::memmove(RawElementAt(index), RawElementAt(index + count),
                     static_cast<size_t>(tail) * m_elementSize);
    }
    m_size -= count;
}

void AArrCore::OpenGap(int index, int count) {
    const int oldSize = m_size;
    if (index >= oldSize) {
        SetSize(ContainerGrownSize(index, count), -1);
        return;
    }
    SetSize(ContainerGrownSize(oldSize, count), -1);
    // The places that SetSize built at the end are overwritten by the shift: release them
    // first, then build the opened places afresh.
    DestroyRange(oldSize, oldSize + count);
    std::memmove(RawElementAt(index + count), RawElementAt(index),
                 static_cast<size_t>(oldSize - index) * m_elementSize);
    ConstructRange(index, index + count);
}

void AArrCore::CopyFrom(const AArrCore& other) {
    if (&other == this) {
        return;
    }
    if (other.m_size == 0) {
        RemoveAll();
        return;
    }
    // The storage is had before the old elements go, so a failure leaves them in place.
    auto* data = static_cast<unsigned char*>(
        ContainerMalloc(static_cast<size_t>(other.m_size), static_cast<size_t>(m_elementSize)));
    RemoveAll();
    m_data = data;
    m_capacity = other.m_size;
    SetSize(other.m_size, -1);
    for (int i = 0; i < other.m_size; ++i) {
        CopyElement(RawElementAt(i), other.RawElementAt(i));
    }
}

int AArrCore::AppendFrom(const AArrCore& other) {
    const int oldSize = m_size;
    const int count = other.m_size;
    SetSize(ContainerGrownSize(oldSize, count), -1);
    // Read other's storage only after the growth: other may be this array.
    for (int i = 0; i < count; ++i) {
        CopyElement(RawElementAt(oldSize + i), other.RawElementAt(i));
    }
    return oldSize;
}
