// Sort comparisons shared by the engine's qsort calls.
#pragma once

// Fixed-size key slots: byte-wise comparison of the two NUL-terminated texts, bytes taken
// unsigned; -1, 0 or 1.
int CompareKeySlots(const void* a, const void* b);
// 10-byte sort entries of the prefix search: ascending by their signed 16-bit score; -1, 0
// or 1.
int CompareSortValue(const void* a, const void* b);
