// Typed growable array for the engine's records. Unlike AArrCore it has no virtual
// operations: each instance builds, copies and destroys its element type directly.
// Elements are moved bitwise inside the storage, so T must tolerate a move by memcpy
// (plain records, and records whose strings are single block pointers). Growth that cannot
// be met throws std::bad_alloc (ContainerAlloc.h) before the array changes.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "ContainerAlloc.h"

template <typename T>
class AArray {
  public:
    static constexpr int kDefaultGrowBy = 20;
    // Bounds of the step computed when growBy is 0: a quarter of the size below
    // kLargeSize elements, an eighth above.
    static constexpr int kLargeSize = 1024;
    static constexpr int kMinComputedGrowBy = 8;
    static constexpr int kMaxComputedGrowBy = 2048;

    AArray() = default;
    AArray(const AArray& other) { Copy(other); }
    AArray& operator=(const AArray& other) {
        Copy(other);
        return *this;
    }
    ~AArray() { RemoveAll(); }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }
    T* ElementAt(int index) { return m_data + index; }
    // 0 makes the next growth compute its step from the size.
    void SetGrowBy(int growBy) { m_growBy = std::max(growBy, 0); }

    // growBy above 0 is stored; 0 and negative values leave it alone.
    void SetSize(int n, int growBy) {
        if (growBy > 0) {
            m_growBy = growBy;
        }
        if (n <= 0) {
            RemoveAll();
            return;
        }
        if (m_data == nullptr) {
            m_data = Allocate(n);
            m_capacity = n;
        } else if (n > m_capacity) {
            Grow(n);
        }
        if (n > m_size) {
            Construct(m_size, n);
        } else {
            Destroy(n, m_size);
        }
        m_size = n;
    }

    // Copies element straight into its place: building a default element first and then
    // assigning over it would write a large record twice.
    int Add(const T& element) {
        if (IsInStorage(&element)) {
            // The element lives in this array and may move or be freed by the growth.
            const T copy(element);
            return Add(copy);
        }
        if (m_data == nullptr) {
            m_data = Allocate(1);
            m_capacity = 1;
        } else if (m_size == m_capacity) {
            Grow(m_size + 1);
        }
        new (m_data + m_size) T(element);
        return m_size++;
    }

    // Inserts count copies of element at index; an index beyond the size first fills the
    // places up to it with new elements.
    void InsertAt(int index, const T& element, int count = 1) {
        if (count <= 0) {
            return;
        }
        if (IsInStorage(&element)) {
            // The element lives in this array and may move or be freed by the growth.
            const T copy(element);
            InsertAt(index, copy, count);
            return;
        }
        if (index < m_size) {
            const int oldSize = m_size;
            SetSize(ContainerGrownSize(oldSize, count), -1);
            Destroy(oldSize, oldSize + count);
            std::memmove(static_cast<void*>(m_data + index + count),
                         static_cast<const void*>(m_data + index),
                         sizeof(T) * static_cast<size_t>(oldSize - index));
            Construct(index, index + count);
        } else {
            SetSize(ContainerGrownSize(index, count), -1);
        }
        std::fill(m_data + index, m_data + index + count, element);
    }

    // Returns the old size, or -1 when other is this array (nothing changes).
    int Append(const AArray& other) {
        if (&other == this) {
            return -1;
        }
        const int oldSize = m_size;
        const int newSize = ContainerGrownSize(oldSize, other.m_size);
        if (newSize == 0) {
            RemoveAll();
            return oldSize;
        }
        Reserve(newSize);
        // Each element is copied straight into its place, not built and then assigned over;
        // the size counts only built elements, so a copy that throws leaves a sound array.
        for (int i = 0; i < other.m_size; ++i) {
            new (m_data + m_size) T(other.m_data[i]);
            ++m_size;
        }
        return oldSize;
    }

    void Copy(const AArray& other) {
        if (&other == this) {
            return;
        }
        SetSize(other.m_size, 0);
        std::copy(other.m_data, other.m_data + other.m_size, m_data);
    }

    // Exchanges the elements, storage and growth step of the two arrays; nothing is copied.
    void Swap(AArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_growBy, other.m_growBy);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    void RemoveAt(int index, int count = 1) {
        if (count <= 0) {
            return;
        }
        Destroy(index, index + count);
        const int tail = m_size - index - count;
        if (tail > 0) {
            std::memmove(static_cast<void*>(m_data + index),
                         static_cast<const void*>(m_data + index + count),
                         sizeof(T) * static_cast<size_t>(tail));
        }
        m_size -= count;
    }

    // Destroys every element and frees the storage; growBy stays.
    void RemoveAll() {
        Destroy(0, m_size);
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

  private:
    // Room for n elements; the size and the elements stay.
    void Reserve(int n) {
        if (m_data == nullptr) {
            if (n > 0) {
                m_data = Allocate(n);
                m_capacity = n;
            }
        } else if (n > m_capacity) {
            Grow(n);
        }
    }

    static T* Allocate(int n) {
        return static_cast<T*>(ContainerMalloc(static_cast<size_t>(n), sizeof(T)));
    }

    bool IsInStorage(const T* p) const {
        return m_data != nullptr && !std::less<const T*>()(p, m_data) &&
               std::less<const T*>()(p, m_data + m_capacity);
    }

    void Grow(int n) {
        if (m_growBy == 0) {
            const int step = m_size < kLargeSize ? m_size / 4 : m_size / 8;
            m_growBy = std::clamp(step, kMinComputedGrowBy, kMaxComputedGrowBy);
        }
        // The step is cut at the int range; only n itself must fit.
        const int capacity =
            std::max(n, m_capacity > INT_MAX - m_growBy ? INT_MAX : m_capacity + m_growBy);
        T* data = Allocate(capacity);
        if (m_size > 0) {
            std::memcpy(static_cast<void*>(data), static_cast<const void*>(m_data),
                        sizeof(T) * static_cast<size_t>(m_size));
        }
        std::free(m_data);
        m_data = data;
        m_capacity = capacity;
    }

    void Construct(int from, int to) {
        for (int i = from; i < to; ++i) {
            new (m_data + i) T();
        }
    }

    void Destroy(int from, int to) {
        for (int i = from; i < to; ++i) {
            m_data[i].~T();
        }
    }

    T* m_data = nullptr;
    int m_growBy = kDefaultGrowBy;
    int m_size = 0;
    int m_capacity = 0;
};
