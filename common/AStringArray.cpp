// String elements live in the array's raw storage: built and destroyed in place, moved
// bitwise (an AString is one block pointer).
#include "AStringArray.h"

#include <new>

void AStringArray::ConstructElement(void* element) {
    new (element) AString();
}

void AStringArray::DestroyElement(void* element) {
    static_cast<AString*>(element)->~AString();
}

void AStringArray::CopyElement(void* dst, const void* src) {
    *static_cast<AString*>(dst) = *static_cast<const AString*>(src);
}

int AStringArray::Add(const AString& text) {
    const AString value(text);  // text may be an element that the growth moves
    const int index = GetSize();
    SetSize(index + 1, -1);
    *ElementAt(index) = value;
    return index;
}

void AStringArray::InsertAt(int index, const AString& text, int count) {
    if (count <= 0 || index < 0) {
        return;
    }
    const AString value(text);
    OpenGap(index, count);
    for (int i = index; i < index + count; ++i) {
        *ElementAt(i) = value;
    }
}
