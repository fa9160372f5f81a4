// Untyped growable array: fixed-size elements in one contiguous heap block, with the life
// of each element left to three virtual operations of the derived class. Growth that cannot
// be met throws std::bad_alloc (ContainerAlloc.h) before the array changes.
#pragma once

#include <cstddef>

class AArrCore {
  public:
    static constexpr int kDefaultGrowBy = 20;
    // Bounds of the step that SetSize(n, 0) computes from the size.
    static constexpr int kMinComputedGrowBy = 32;
    static constexpr int kMaxComputedGrowBy = 1024;

    AArrCore(const AArrCore&) = delete;
    AArrCore& operator=(const AArrCore&) = delete;
    // A derived class must call RemoveAll in its own destructor: by the time this one runs
    // the derived DestroyElement is no longer reachable.
    virtual ~AArrCore();

    // growBy: 0 computes the step from the size, -1 (or any negative) keeps it.
    void SetSize(int n, int growBy);
    void RemoveAll();
    void RemoveAt(int index, int count);

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }
    int GetElementSize() const { return m_elementSize; }

  protected:
    explicit AArrCore(size_t elementSize);

    virtual void ConstructElement(void* element);
    virtual void DestroyElement(void* element);
    virtual void CopyElement(void* dst, const void* src);

    void* RawElementAt(int index) const;
    // Opens count freshly constructed places at index; places beyond the old size that lie
    // before index are constructed too.
    void OpenGap(int index, int count);
    // Makes this array an element-by-element copy of other (nothing when it is this array).
    void CopyFrom(const AArrCore& other);
    // Copies other's elements behind this array's; returns the old size.
    int AppendFrom(const AArrCore& other);

  private:
    void ConstructRange(int from, int to);
    void DestroyRange(int from, int to);
    void Grow(int n);

    unsigned char* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    int m_growBy = kDefaultGrowBy;
    int m_elementSize;
};
