// Growable array of strings. Elements share their text blocks with the strings they were
// copied from; the array holds one reference per element.
#pragma once

#include "AArrCore.h"
#include "AString.h"

class AStringArray : public AArrCore {
  public:
    AStringArray() : AArrCore(sizeof(AString)) {}
    AStringArray(const AStringArray& other) : AStringArray() { Copy(other); }
    AStringArray& operator=(const AStringArray& other) {
        Copy(other);
        return *this;
    }
    ~AStringArray() override { RemoveAll(); }

    // The text or string is taken before the array grows, so it may be one of its elements.
    int Add(const char* text) { return Add(AString(text)); }
    int Add(const AString& text);
    // Copies other's strings behind this array's (other may be this array); returns the
    // old size.
    int Append(const AStringArray& other) { return AppendFrom(other); }
    // Makes this array a copy of other; copying an array onto itself changes nothing.
    void Copy(const AStringArray& other) { CopyFrom(other); }
    // Inserts count copies at index; places between the old size and index become empty.
    void InsertAt(int index, const char* text, int count = 1) {
        InsertAt(index, AString(text), count);
    }
    void InsertAt(int index, const AString& text, int count = 1);

    AString* ElementAt(int index) { return static_cast<AString*>(RawElementAt(index)); }
    const AString* ElementAt(int index) const {
        return static_cast<const AString*>(RawElementAt(index));
    }
    AString& operator[](int index) { return *ElementAt(index); }
    const AString& operator[](int index) const { return *ElementAt(index); }

  protected:
    void ConstructElement(void* element) override;
    void DestroyElement(void* element) override;
    void CopyElement(void* dst, const void* src) override;
};
