// One key as the key processing sees it: the key, the modifiers read when it came, its
// navigation class and character, and the paging direction an earlier rule may give it.
// Shared by the steps of ProcessKey, which answer with one of the outcomes below.
#pragma once

#include "ChnChars.h"
#include "KeyOutcomes.h"
#include "OemKeys.h"
#include "VirtualKeys.h"

// What a step of the key processing decided: kKeyPassed, kKeyUsed, or not decided yet.
constexpr int kKeyToMainRules = 2;  // the main rules handle the key

// Key counts of the data model: the typed keys hold at most this many characters.
constexpr int kMaxTypedKeys = 46;
// Data word bits of a key message (bits 16 to 31).
constexpr int kKeyFlagScanMask = 0xFF;
constexpr int kKeyFlagWasDown = 0x4000;
constexpr int kLeftShiftScan = 0x2A;

// Positions of the punctuation keys in OemKeyTable.
namespace OemKeyIndex {
constexpr int Grave = 0;
constexpr int Minus = 1;
constexpr int Equals = 2;
constexpr int OpenBracket = 3;
constexpr int CloseBracket = 4;
constexpr int Semicolon = 5;
constexpr int Quote = 6;
constexpr int Comma = 7;
constexpr int Period = 8;
constexpr int Slash = 9;
}  // namespace OemKeyIndex

inline bool IsOemKey(int vk, int index) {
    return vk == OemKeyVk(index);
}

// Navigation classes of ClassifyNavKey.
constexpr int kNavNone = 0;
constexpr int kNavBack = 1;
constexpr int kNavForward = 2;

struct CChnChars::KeyPress {
    int vk = 0;
    FocusWindow focus = 0;
    int keyFlags = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    int nav = kNavNone;
    int ch = 0;         // the key's character, letters lower case (VirtualKeyToChar(vk, 1, 0))
    int pageStep = 0;   // -1 page back, 1 page forward: set by a navigation key that pages

    bool IsLetter() const { return ch >= 'a' && ch <= 'z'; }
};

struct CChnChars::FinalChoice {
    const CandidateRecord* record = nullptr;  // null: the direct character below
    char bytes[3] = {};                      // a direct character of one or two bytes
    int length = 0;
    const CandidateArray* list = nullptr;  // the list the record was chosen from, or null
    int index = -1;                        // the record's index in it
};

inline bool IsDigitVk(int vk) {
    return vk >= '0' && vk <= '9';
}

// F1 to F10 select the candidates of the page.
inline bool IsSelectionVk(int vk) {
    return vk >= Vk::F1 && vk <= Vk::F10;
}

// Pages of pageSize candidates that count candidates fill (a page size below 1 counts as 1).
inline int PageCountOf(int count, int pageSize) {
    const int size = pageSize > 0 ? pageSize : 1;
    return count / size + (count % size != 0 ? 1 : 0);
}
