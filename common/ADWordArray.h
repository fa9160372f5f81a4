// Growable array of unsigned 32-bit values.
#pragma once

#include <cstdint>

#include "AArrCore.h"

class ADWordArray : public AArrCore {
  public:
    // Each element is passed to the core as 4 bytes wide.
    ADWordArray() : AArrCore(sizeof(uint32_t)) {}
    // The copy delegates to the default constructor so that the core knows the element size before
    // Copy runs.
    ADWordArray(const ADWordArray& other) : ADWordArray() { Copy(other); }
    ADWordArray& operator=(const ADWordArray& other) {
        Copy(other);
        return *this;
    }
    ~ADWordArray() override { RemoveAll(); }

    int Add(uint32_t value) {
        const int index = GetSize();
        // The -1 keeps the current growth step; the new place is zeroed by ConstructElement and
        // then overwritten.
        SetSize(index + 1, -1);
        *ElementAt(index) = value;
        return index;
    }
    void Copy(const ADWordArray& other) { CopyFrom(other); }

    uint32_t* ElementAt(int index) { return static_cast<uint32_t*>(RawElementAt(index)); }
    const uint32_t* ElementAt(int index) const {
        return static_cast<const uint32_t*>(RawElementAt(index));
    }
    uint32_t operator[](int index) const { return *ElementAt(index); }
    // An empty array gives null rather than a pointer into storage.
    uint32_t* GetData() { return GetSize() > 0 ? ElementAt(0) : nullptr; }

  protected:
    void ConstructElement(void* element) override { *static_cast<uint32_t*>(element) = 0; }
    void CopyElement(void* dst, const void* src) override {
        *static_cast<uint32_t*>(dst) = *static_cast<const uint32_t*>(src);
    }
};
