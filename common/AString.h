// AString: the server's one string type. An object is a single pointer to text that lies in a
// heap block right after a 16-byte header; copies share the block and count references, and
// every change first makes the block private (copy before write).
#pragma once

#include <cstdint>

// The 16 bytes in front of every string's text.
struct AStringHeader {
    int32_t refs;      // strings sharing the block
    int32_t length;    // text length in bytes without the terminating zero (wide: 2 per unit)
    int32_t capacity;  // block size minus 1; the text may hold capacity - 16 bytes
    uint8_t wide;      // 1: UTF-16 little-endian text; 0: narrow multibyte text
    uint8_t spare;     // flag byte carried from header to header, otherwise untouched
    int16_t codePage;  // code page of narrow text; 0 or -1 mean none (GBK)
};
static_assert(sizeof(AStringHeader) == 16, "the text starts 16 bytes into its block");

// Code-page tags that strings carry. Constructors tag narrow text with "none" (-1); the empty
// string and conversion results carry 0. Both mean GBK.
constexpr int16_t kAStringNoCodePage = -1;
constexpr int16_t kAStringConvertedCodePage = 0;

// Blocks below this size are recycled through size-class free lists and never returned to the
// heap; larger ones go straight back.
constexpr int kAStringSmallBlockLimit = 384;
constexpr int kAStringFreeListCount = kAStringSmallBlockLimit / 4;  // index = block size / 4

// The longest text a block holds, in bytes. A longer request cannot be met: like a failed
// allocation it throws std::bad_alloc (ContainerAlloc.h) and leaves the string unchanged.
constexpr int kAStringMaxLength = INT32_MAX - 64;
// Capacity (block size minus 1) of a block made to hold n bytes of text: header, text and its
// zero byte, rounded so that every block is a multiple of four bytes long; -1, which no block
// has, when n is over kAStringMaxLength.
constexpr int AStringCapacityFor(int n) {
    return n > kAStringMaxLength ? -1 : (n + static_cast<int>(sizeof(AStringHeader))) | 3;
}

// Allocator: a block of `size` bytes (plus 8 bytes of slack) from the free list of its size
// class or from the heap, never null (std::bad_alloc when there is none); freeing puts a small
// block on its list.
void* AStringAllocBlock(int size);
void AStringFreeBlock(void* block, int size);

// Number of blocks waiting on the free list for blocks of `size` bytes (for tests and tuning).
int AStringFreeListLength(int size);

// Process-wide re-entrant lock around the free lists and block releases. The server uses
// strings from one thread, but the lock keeps the library safe if another thread ever does.
class AStringLock {
  public:
    AStringLock();
    ~AStringLock();
    AStringLock(const AStringLock&) = delete;
    AStringLock& operator=(const AStringLock&) = delete;
};

class AString {
  public:
    // Construction and release.
    AString();
    AString(const AString& other);
    AString(AString&& other) noexcept;
    AString(const char* text, int minRoom = 0);  // NOLINT: converts like a C string
    AString(int length, const void* bytes);      // raw bytes; null bytes give the empty string
    explicit AString(int room);                  // an empty private block with room for n bytes
    AString(char byte, int count);
    AString(const char16_t* text, int units);  // wide text of `units` UTF-16 units
    ~AString();

    // Assignment and appending.
    AString& operator=(const AString& other);
    AString& operator=(AString&& other) noexcept;
    AString& operator=(const char* text);
    AString& operator=(char byte);
    AString& operator+=(const AString& other);
    AString& operator+=(const char* text);
    AString& operator+=(char byte);
    void AppendChar(char byte);
    void AppendWidened(const char* text, int count);  // count <= 0: up to the NUL

    // Access and buffer control.
    bool IsEmpty() const { return Header()->length == 0; }
    void Empty();
    void SetAt(int pos, char byte);
    char* GetBuffer(int n);
    void ReleaseBuffer(int n = -1);
    void CopyBeforeWrite(int capacity = 0);
    void AllocBeforeWrite(int n);
    void ConcatInPlace(const void* bytes, int count);

    // The text, NUL-terminated (wide text ends with a 16-bit zero).
    operator const char*() const { return m_text; }  // NOLINT: used like a C string
    const char* GetString() const { return m_text; }
    const char16_t* GetWide() const { return reinterpret_cast<const char16_t*>(m_text); }
    // Units for a wide string, else bytes.
    int GetLength() const;
    int GetByteLength() const { return Header()->length; }
    int GetCapacity() const { return Header()->capacity; }
    int GetRefs() const { return Header()->refs; }
    bool IsWide() const { return Header()->wide != 0; }
    int GetCodePage() const { return Header()->codePage; }
    uint8_t GetSpare() const { return Header()->spare; }
    // Tag setters; they unshare first and leave the shared empty string untouched.
    void SetCodePage(int codePage);
    void SetSpare(uint8_t spare);
    bool IsSharedEmpty() const;

    // Searching (not found: -1). Positions count units in wide strings, characters in strings
    // tagged with a double-byte code page, bytes otherwise.
    int Find(char byte, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int Find(AString needle, int start = 0) const;
    int FindOneOf(const char* set) const;
    int FindDbcsChar(const char pair[2]) const;
    int FindWideUnit(const char pair[2]) const;
    int FindStub(const char* text, int start) const;

    // Substrings, returned as new strings sharing blocks where they can.
    AString Left(int n) const;
    AString Mid(int first, int count) const;
    AString Mid(int first) const;
    AString Right(int n) const;
    AString SpanExcluding(const char* set);

    // In-place editing.
    int Insert(int pos, char byte);
    int Insert(int pos, const char* text, int count = 0);
    int Delete(int index, int count = 1);
    int Remove(char byte);
    int Replace(char from, char to);
    int Replace(const char* find, const char* repl, int findLen = 0, int replLen = 0);
    int ReplaceAtCharBoundaries(const char* seq, const char* repl, int len);
    void TrimRight(const char* set = nullptr);
    int TrimLeft(const char* set = nullptr);
    void MakeUpper();
    void MakeLower();

    // Conversion between narrow and wide text; a negative code page lets the string choose.
    // Both return 0 when the string already has the target form, and 0 with the string made
    // empty when the text does not convert; else 1.
    int ToWide(int codePage = -1);
    int ToNarrow(int codePage = -1);

    // printf-style formatting with the library's own parser (see AStringFormat.cpp).
    void Format(const char* format, ...);

  private:
    AStringHeader* Header() const { return HeaderOf(m_text); }
    static AStringHeader* HeaderOf(char* text) {
        return reinterpret_cast<AStringHeader*>(text) - 1;
    }
    static char* NewBlock(int capacity);
    static char* SharedEmptyText();
    static char* ShareEmpty();
    static void ReleaseText(char* text);
    void Release();
    void TakeText(char* text);
    void SetLengthAndTerminate(int length);
    void GrowAndAppend(const void* bytes, int count);
    void AppendNarrow(const char* text, int count);
    int CodePageForWide() const;
    bool IsDbcsTagged() const;
    int CharByteOffset(int charIndex) const;
    int CharCount() const;
    int ByteOffsetOf(int position) const;
    AString Slice(int startByte, int byteCount) const;

    char* m_text;
};
static_assert(sizeof(AString) == sizeof(void*), "containers move strings as plain pointers");

bool operator==(const AString& a, const AString& b);
bool operator==(const AString& a, const char* text);
bool operator==(const char* text, const AString& b);
AString operator+(const AString& a, const AString& b);
AString operator+(const AString& a, const char* text);
AString operator+(const char* text, const AString& b);
