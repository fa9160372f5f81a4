// Shape class of a run of typed letters, read by the fuzzy-spelling expansion and the
// search: 1 one of "iuv" occurs, 2 several do, 3 the run does not start like a syllable,
// 4 a regular run (or a lone initial such as "b" or "zh").
#pragma once

constexpr int kShapeOneIuv = 1;
constexpr int kShapeSeveralIuv = 2;
constexpr int kShapeIrregular = 3;
constexpr int kShapeRegular = 4;

// len <= 0: up to the NUL. Only the first 15 letters are examined.
int ClassifyPinyinShape(const char* text, int len, bool consonantStart, bool countIuv);
// The class decided by the letters after the vowel at position vowelAt; len is the number
// of letters the caller examines.
int ClassifySyllableTail(const char* text, int vowelAt, int len);
