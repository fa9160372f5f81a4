// The typed-key buffer the conversion routines work on: the letters without apostrophes and,
// per letter, whether a syllable separator followed it. A plain fixed-size value, copied
// whole into every routine so that each edits its own copy.
#pragma once

#include <cstdint>

class AString;

constexpr int kPinyinBufferMaxKeys = 200;

struct PinyinBuffer {
    uint8_t marks[kPinyinBufferMaxKeys + 1];  // marks[i] = 1: a separator follows letter i
    char keys[kPinyinBufferMaxKeys + 1];      // the letters, NUL-terminated
    int length;                               // number of letters, 0..200
    int markCount;                            // separators that fall between letters
    int useMarks;  // 1: apostrophes become marks; 0: they are ordinary letters

    // length < 0: up to the NUL. Returns the new length.
    int SetText(const char* text, int length);
    int SetText(AString text);
    // Copies other, then keeps its first n letters (n < 0 or >= its length: all).
    int Init(PinyinBuffer other, int n);
    void Truncate(int n);
    // Keeps count letters from start (count < 0: to the end).
    void Mid(int start, int count);
    void GetText(AString& out, bool withSeparators) const;
    // Replaces occurrences left to right; returns how many were replaced.
    int Replace(const char* find, const char* repl);

  private:
    void RecountMarks();
    void ClearMarksFrom(int position);
    int FindLetters(const char* find, int findLen, int start) const;
    int CountMarks(int first, int end) const;
};

static_assert(sizeof(PinyinBuffer) == 416, "marks, keys and three ints, the keys 4-aligned");

// A buffer as the engine creates it before filling it: empty, apostrophes become marks.
PinyinBuffer MakePinyinBuffer();
