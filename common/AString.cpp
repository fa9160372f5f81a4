// AString representation: blocks, sharing and release, copy before write, construction,
// assignment and appending.
#include "AString.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "CodePage.h"
#include "ContainerAlloc.h"

namespace {

// NewBlock places the text right after the header, at header + 1; several capacity checks below
// add this size to a length.
constexpr int kHeaderSize = static_cast<int>(sizeof(AStringHeader));
// Empty() keeps a private block up to this capacity for reuse instead of releasing it.
constexpr int kKeepOnEmptyCapacity = 256;

// The shared empty string. Its refs starts at 2 so that balanced share/release never brings
// it near zero; apart from refs its header is never written.
struct EmptyBlock {
    AStringHeader header;
    char text[4];
};
// A header with refs 2 and all-zero text bytes, so narrow and wide readers both see an empty
// string; ReleaseText never frees this block.
alignas(8) EmptyBlock g_emptyBlock = {{2, 0, 0, 0, 0, kAStringConvertedCodePage}, {0, 0, 0, 0}};

// Counts one more holder of the block; the increment is atomic so holders on different threads can
// share it.
void AddRef(AStringHeader* header) {
    std::atomic_ref<int32_t>(header->refs).fetch_add(1);
}

}  // namespace

// Gives the shared text without counting a reference; ShareEmpty counts one, which the holder
// later gives back through ReleaseText.
char* AString::SharedEmptyText() {
    return g_emptyBlock.text;
}

char* AString::ShareEmpty() {
    AddRef(&g_emptyBlock.header);
    return g_emptyBlock.text;
}

bool AString::IsSharedEmpty() const {
    return m_text == g_emptyBlock.text;
}

// AStringAllocBlock gets capacity + 1 and ReleaseText frees with the same value. Both first text
// bytes are zeroed so the block reads empty as narrow or wide text.
char* AString::NewBlock(int capacity) {
    if (capacity < 0)
        ThrowContainerAllocFailure();  // a text longer than kAStringMaxLength
    auto* header = static_cast<AStringHeader*>(AStringAllocBlock(capacity + 1));
    header->refs = 1;
    header->length = 0;
    header->capacity = capacity;
    header->wide = 0;
    header->spare = 0;
    header->codePage = kAStringNoCodePage;
    char* text = reinterpret_cast<char*>(header + 1);
    text[0] = 0;
    text[1] = 0;  // every block has room for at least 3 text bytes
    return text;
}

void AString::ReleaseText(char* text) {
    AStringHeader* header = HeaderOf(text);
    std::atomic_ref<int32_t> refs(header->refs);
    if (refs.load() <= 0)
        return;
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder; a
    // block at zero or below is left untouched.
    if (refs.fetch_sub(1) == 1 && text != g_emptyBlock.text)
        AStringFreeBlock(header, header->capacity + 1);
}

void AString::Release() {
    ReleaseText(m_text);
}

// Adopts a reference the caller already counted, and releases the old text only after m_text moves
// on, so the caller may copy out of the old block first.
void AString::TakeText(char* text) {
    char* old = m_text;
    m_text = text;
    ReleaseText(old);
}

void AString::SetLengthAndTerminate(int length) {
    AStringHeader* header = Header();
    header->length = length;
    m_text[length] = 0;
    if (header->wide)
        m_text[length + 1] = 0;  // wide text ends with a whole 16-bit zero
}

// ---- construction ----

AString::AString() : m_text(ShareEmpty()) {}

// Copying shares the block and counts one more holder; no text bytes are copied here.
AString::AString(const AString& other) : m_text(other.m_text) {
    AddRef(Header());
}

AString::AString(AString&& other) noexcept : m_text(other.m_text) {
    // The source keeps a counted reference to the shared empty text, so its own destructor's
    // release stays balanced.
    other.m_text = ShareEmpty();
}

AString::AString(const char* text, int minRoom) {
    // A null text, or an empty one with no room asked, shares the empty block; otherwise "ab" with
    // minRoom 10 gets a block sized for 10 bytes holding length 2.
    if (!text || (!*text && minRoom <= 0)) {
        m_text = ShareEmpty();
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    m_text = NewBlock(AStringCapacityFor(std::max(length, minRoom)));
    std::memcpy(m_text, text, length);
    SetLengthAndTerminate(length);
}

AString::AString(int length, const void* bytes) {
    if (!bytes) {
        m_text = ShareEmpty();
        return;
    }
    // Bytes are copied as they are, zeros included; a negative length gives an empty private
    // block.
    length = std::max(length, 0);
    m_text = NewBlock(AStringCapacityFor(length));
    std::memcpy(m_text, bytes, length);
    SetLengthAndTerminate(length);
}

// A private block with room but no text, unlike the default constructor, which shares the empty
// one.
AString::AString(int room) : m_text(NewBlock(AStringCapacityFor(std::max(room, 0)))) {}

AString::AString(char byte, int count) {
    count = std::max(count, 0);
    m_text = NewBlock(AStringCapacityFor(count));
    std::memset(m_text, static_cast<unsigned char>(byte), count);
    SetLengthAndTerminate(count);
}

AString::AString(const char16_t* text, int units) {
    if (!text) {
        m_text = ShareEmpty();
        return;
    }
    // A negative unit count means counting up to the zero unit. The header length is in bytes, two
    // per unit; GetLength halves it back.
    if (units < 0) {
        units = 0;
        while (text[units])
            ++units;
    }
    const int bytes = ContainerGrownSize(units, units);
    m_text = NewBlock(AStringCapacityFor(bytes));
    Header()->wide = 1;
    std::memcpy(m_text, text, bytes);
    SetLengthAndTerminate(bytes);
}

AString::~AString() {
    Release();
}

// ---- copy before write and room ----

void AString::CopyBeforeWrite(int capacity) {
    AStringHeader* old = Header();
    // Only a block with another holder is copied; a private block is written in place.
    if (old->refs < 2)
        return;
    // An empty shared text is traded for the shared empty block instead of a private copy.
    if (old->length == 0) {
        TakeText(ShareEmpty());
        return;
    }
    // A requested capacity too small for the text would overrun the new block.
    const int needed = old->length + kHeaderSize;
    // x | 3 is the smallest value at or above x with both low bits set: 20 becomes 23, 23 stays
    // 23.
    char* text = NewBlock(std::max(capacity, needed) | 3);
    AStringHeader* header = HeaderOf(text);
    std::memcpy(text, m_text, old->length);
    header->wide = old->wide;
    header->spare = old->spare;
    header->codePage = old->codePage;
    TakeText(text);
    // old stays readable after TakeText: refs was at least 2, so the old block still has another
    // holder.
    SetLengthAndTerminate(old->length);
}

void AString::AllocBeforeWrite(int n) {
    // Makes the block private with room for n bytes, keeping the current text; n above
    // kAStringMaxLength throws.
    if (n > kAStringMaxLength)
        ThrowContainerAllocFailure();
    AStringHeader* old = Header();
    if (old->refs == 1 && !IsSharedEmpty() && old->capacity >= AStringCapacityFor(n))
        return;
    if (old->length == 0 && n <= 0) {
        if (!IsSharedEmpty())
            TakeText(ShareEmpty());
        return;
    }
    // Every old header field is read before TakeText, which frees the old block when this string
    // was its only holder.
    const int length = old->length;
    // The capacity covers the longer of n and the current text, so the text is never cut.
    char* text = NewBlock(AStringCapacityFor(std::max(n, length)));
    AStringHeader* header = HeaderOf(text);
    std::memcpy(text, m_text, length);
    header->wide = old->wide;
    header->spare = old->spare;
    header->codePage = old->codePage;
    TakeText(text);
    SetLengthAndTerminate(length);
}

char* AString::GetBuffer(int n) {
    AllocBeforeWrite(n);
    if (IsSharedEmpty())  // the caller writes through the pointer: never hand out the shared text
        TakeText(NewBlock(AStringCapacityFor(std::max(n, 0))));
    return m_text;
}

void AString::ReleaseBuffer(int n) {
    // A negative n takes the length from the first zero byte the caller left.
    if (n < 0)
        n = static_cast<int>(std::strlen(m_text));
    // No private block means nothing was written; the length stays 0.
    if (IsSharedEmpty())
        return;
    if (Header()->capacity < n + kHeaderSize)
        AllocBeforeWrite(n);
    SetLengthAndTerminate(n);
}

// ---- access ----

int AString::GetLength() const {
    const AStringHeader* header = Header();
    // Wide text stores two bytes per unit: a byte length of 6 reads as 3.
    return header->wide ? header->length / 2 : header->length;
}

void AString::Empty() {
    if (IsSharedEmpty())
        return;
    AStringHeader* header = Header();
    // A private block up to kKeepOnEmptyCapacity is kept for reuse; a larger or shared one is
    // swapped for the shared empty text.
    if (header->refs == 1 && header->capacity <= kKeepOnEmptyCapacity) {
        // An empty string reads as narrow: a wide flag left here would make the next narrow
        // append store bytes that are then read as UTF-16.
        header->wide = 0;
        SetLengthAndTerminate(0);
        // Zeroes the second byte too, as NewBlock does, so the text also reads empty as wide text.
        m_text[1] = 0;
        return;
    }
    TakeText(ShareEmpty());
}

void AString::SetAt(int pos, char byte) {
    CopyBeforeWrite();
    // CopyBeforeWrite runs even for an out-of-range pos, so such a call still unshares the block.
    if (pos >= 0 && pos < Header()->length)
        m_text[pos] = byte;
}

void AString::SetCodePage(int codePage) {
    CopyBeforeWrite();
    // On an empty string CopyBeforeWrite keeps the shared empty text, so the code page is not
    // stored; SetSpare behaves the same.
    if (!IsSharedEmpty())
        Header()->codePage = static_cast<int16_t>(codePage);
}

void AString::SetSpare(uint8_t spare) {
    CopyBeforeWrite();
    if (!IsSharedEmpty())
        Header()->spare = spare;
}

bool AString::IsDbcsTagged() const {
    return !IsSbcsCodePage(Header()->codePage) && IsDbcsCodePage(Header()->codePage);
}

// ---- assignment ----

AString& AString::operator=(const AString& other) {
    // The other block gains its reference before this one's old block is released.
    if (m_text != other.m_text) {
        AddRef(other.Header());
        TakeText(other.m_text);
    }
    return *this;
}

AString& AString::operator=(AString&& other) noexcept {
    // Swapping hands the old block to other, whose destructor or next assignment releases it.
    if (this != &other)
        std::swap(m_text, other.m_text);
    return *this;
}

AString& AString::operator=(const char* text) {
    if (!text || !*text) {
        if (!IsSharedEmpty())
            TakeText(ShareEmpty());
        return *this;
    }
    const int length = static_cast<int>(std::strlen(text));
    AStringHeader* old = Header();
    // The in-place path resets wide, spare and code page; the new-block path below keeps the old
    // spare and code page.
    if (old->refs == 1 && !IsSharedEmpty() && old->capacity >= length + kHeaderSize) {
        std::memmove(m_text, text, length);  // the text may lie inside this very block
        old->wide = 0;
        old->spare = 0;
        old->codePage = kAStringNoCodePage;
        SetLengthAndTerminate(length);
        return *this;
    }
    char* block = NewBlock(AStringCapacityFor(length));
    std::memcpy(block, text, length);
    HeaderOf(block)->spare = old->spare;
    HeaderOf(block)->codePage = old->codePage;
    TakeText(block);  // the old block goes only after the copy
    SetLengthAndTerminate(length);
    return *this;
}

AString& AString::operator=(char byte) {
    AStringHeader* old = Header();
    // A private block with capacity above kHeaderSize is reused; otherwise a new block keeps the
    // old spare and code page.
    if (old->refs == 1 && !IsSharedEmpty() && old->capacity > kHeaderSize) {
        old->wide = 0;
        old->spare = 0;
        old->codePage = kAStringNoCodePage;
    } else {
        char* block = NewBlock(AStringCapacityFor(1));
        HeaderOf(block)->spare = old->spare;
        HeaderOf(block)->codePage = old->codePage;
        TakeText(block);
    }
    m_text[0] = byte;
    SetLengthAndTerminate(1);
    return *this;
}

// ---- appending ----

void AString::ConcatInPlace(const void* bytes, int count) {
    if (!bytes || count <= 0)
        return;
    const int length = Header()->length;
    // grown is the byte length after the append.
    const int grown = ContainerGrownSize(length, count);
    const bool fits =
        Header()->refs == 1 && !IsSharedEmpty() && Header()->capacity >= AStringCapacityFor(grown);
    const auto address = reinterpret_cast<uintptr_t>(bytes);
    const auto blockStart = reinterpret_cast<uintptr_t>(m_text);
    const bool insideOwnBlock =
        address >= blockStart && address < blockStart + static_cast<uintptr_t>(Header()->capacity);
    // Only a block that must be replaced can lose the source; the copy keeps it alive, so
    // AllocBeforeWrite sees refs 2 and always allocates.
    if (!fits && insideOwnBlock) {
        // The bytes lie in the block that growing would release: hold it until they are copied.
        AString keepSourceAlive(*this);
        AllocBeforeWrite(grown);
        std::memcpy(m_text + length, bytes, count);
        SetLengthAndTerminate(grown);
        return;
    }
    // When the block already fits, source and destination may overlap, as when a string's own tail
    // is appended, hence memmove.
    AllocBeforeWrite(grown);
    std::memmove(m_text + length, bytes, count);
    SetLengthAndTerminate(grown);
}

void AString::AppendChar(char byte) {
    ConcatInPlace(&byte, 1);
}

void AString::AppendWidened(const char* text, int count) {
    if (!text)
        return;
    // A count of 0 or less means the length up to the zero byte.
    if (count <= 0)
        count = static_cast<int>(std::strlen(text));
    if (count == 0)
        return;
    if (!IsWide() && !IsEmpty())
        ToWide();  // narrow text cannot take units: widen it properly first
    // An empty narrow string is not widened; the new block is simply marked wide.
    AStringHeader* old = Header();
    const int length = old->length;
    // Always a new block of length + 2 * count bytes: each byte becomes the byte followed by a
    // zero byte, unconverted, so "ab" onto 4 wide bytes gives 8.
    char* block =
        NewBlock(AStringCapacityFor(ContainerGrownSize(length, ContainerGrownSize(count, count))));
    std::memcpy(block, m_text, length);
    for (int i = 0; i < count; ++i) {
        block[length + 2 * i] = text[i];
        block[length + 2 * i + 1] = 0;
    }
    AStringHeader* header = HeaderOf(block);
    header->wide = 1;
    // The code page carries over; spare stays 0 from NewBlock.
    header->codePage = old->codePage;
    TakeText(block);  // the text may have come from the old block
    SetLengthAndTerminate(length + 2 * count);
}

void AString::AppendNarrow(const char* text, int count) {
    // Wide text takes narrow bytes only as widened units; narrow text appends them unchanged.
    if (IsWide())
        AppendWidened(text, count);
    else
        ConcatInPlace(text, count);
}

AString& AString::operator+=(const char* text) {
    if (text && *text)
        AppendNarrow(text, static_cast<int>(std::strlen(text)));
    return *this;
}

AString& AString::operator+=(char byte) {
    if (IsWide())
        AppendWidened(&byte, 1);
    else
        AppendChar(byte);
    return *this;
}

AString& AString::operator+=(const AString& other) {
    if (other.IsEmpty())
        return *this;
    // Read before appending, since other may be this very string.
    const bool adoptCodePage = !IsDbcsTagged() && other.IsDbcsTagged();
    const int adopted = other.GetCodePage();
    if (IsWide() == other.IsWide()) {
        // Also right for appending a string to itself: the source is held while the block grows.
        ConcatInPlace(other.m_text, other.Header()->length);
    } else if (IsWide()) {
        // This wide, other narrow: other's bytes become units.
        AppendWidened(other.m_text, other.Header()->length);
    } else {
        // This narrow, other wide: non-empty text is widened first; an empty one instead takes
        // other's text by assignment.
        const AString source(other);  // keeps the text alive through the conversion
        if (!IsEmpty())
            ToWide();
        if (IsWide())
            ConcatInPlace(source.m_text, source.Header()->length);
        else
            *this = source;
    }
    if (adoptCodePage && !IsSharedEmpty())  // the block is private after any append
        Header()->codePage = static_cast<int16_t>(adopted);
    return *this;
}
