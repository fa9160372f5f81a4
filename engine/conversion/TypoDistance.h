// Weighted edit distance between typed keys and a candidate's pinyin, cheaper for a key
// pressed next to the right one on a US keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AMapWordToPtr;

// Costs of the edit steps.
constexpr int kTypoEditCost = 3;       // insert, delete, replace by a far key, swap neighbours
constexpr int kTypoNeighbourCost = 1;  // replace by a keyboard neighbour
// Longest text the callers pass: 200 typed keys, 255 pinyin letters. Longer texts still
// get an exact distance, through a heap buffer instead of the one on the stack.
constexpr int kTypoMaxTextLength = 255;

// The process-wide table of neighbouring key pairs; the key of the ordered pair (x, y) is
// x * 256 + y, and only presence counts.
AMapWordToPtr& KeyNeighbourTable();
// Adds every neighbour pair of the keyboard rows, in both orders.
void BuildKeyNeighbourTable();
bool AreKeyNeighbours(char x, char y);

// The distance from a to b; bytes compare exactly (case matters). Re-entrant.
int TypoEditDistance(const char* a, int la, const char* b, int lb, bool useNeighbours);

// The matrix of TypoEditDistance(a, la, b, lb, true) row by row, for callers that keep rows:
// row i holds lb + 1 cells, the distances of the first i letters of a to every beginning of
// b. Row i (i >= 1) is filled from rows i - 1 (up) and i - 2 (upUp, read only when i > 1).
void FillFirstTypoDistanceRow(int lb, int* row);
void FillTypoDistanceRow(const char* a,
                         int i,
                         const char* b,
                         int lb,
                         int* row,
                         const int* up,
                         const int* upUp);
// The distance TypoEditDistance gives texts of these lengths without its matrix (texts of
// very different lengths are far apart anyway), or -1 when it fills the matrix.
int TypoDistanceCutOff(int la, int lb);

// TypoEditDistance with neighbours, for callers that only want distances below `limit`:
// the distance when it is below limit, otherwise some value not below it. Fills only the
// cells within limit / 3 inserts or deletes of the diagonal and stops once a row is past
// the limit, so a far key costs a few cells instead of the whole matrix.
int TypoEditDistanceBelow(const char* a, int la, const char* b, int lb, int limit);

// A value that TypoEditDistance between one text and another, either way round and with or
// without neighbours, is never above, for many others against one text at a few steps a
// letter: every letter more or less costs an insert or a delete, and every other letter of
// the shorter text that the longer one lacks costs a replacement at least.
class TypoDistanceBound {
  public:
    TypoDistanceBound() = default;
    TypoDistanceBound(const char* text, int length) { Reset(text, length); }
    // Bounds the distances to another text from now on; the room is kept.
    void Reset(const char* text, int length);
    int Of(const char* other, int length) const;

  private:
    static constexpr unsigned kLetters = 26;
    // The lower-case letters' counts, in a table of whole vector registers.
    static constexpr int kLetterLanes = 32;
    int LettersInCommon(const char* other, int length) const;
    int BytesInCommon(const char* other, int length) const;

    std::string m_text;
    uint16_t m_letterCounts[kLetterLanes] = {};  // the text's lower-case letters
};

// TypoEditDistance(a, la, text, lb, true) for many a against one text. Keys read in index
// order often begin alike; the rows of the matrix that belong to the letters a shares with
// the last a asked about are kept, so only the rows of the letters after them are filled.
class TypoDistanceToText {
  public:
    TypoDistanceToText(const char* text, int length);
    int Distance(const char* a, int la);

  private:
    std::string m_text;
    std::string m_last;       // the a of the rows kept
    std::vector<int> m_rows;  // row i at i * (text length + 1)
};

// TypoEditDistanceBelow(text, length, a, la, limit) for many a against one text: the same
// value whenever it is below the limit, some value not below it otherwise. The distance is
// symmetric, so the matrix is laid out with a row per letter of a, and the rows of the
// letters a shares with the last a asked about are kept.
class TypoDistanceBelowToText {
  public:
    TypoDistanceBelowToText() = default;
    TypoDistanceBelowToText(const char* text, int length, int limit) { Reset(text, length, limit); }
    // Measures against another text and limit from now on; the room is kept.
    void Reset(const char* text, int length, int limit);
    int Distance(const char* a, int la);

  private:
    int FillBandRow(int i);

    std::string m_text;
    int m_limit = 0;
    int m_band = 0;
    std::string m_last;         // the a of the rows kept
    int m_rowsFilled = 0;       // rows of m_last filled (0 is always there)
    bool m_stopped = false;     // the last row filled showed the limit was reached
    std::vector<int> m_rows;    // row i at i * (text length + 2)
    std::vector<int> m_rowMins;
};
