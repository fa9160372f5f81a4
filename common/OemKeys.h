// The eleven OEM punctuation keys of the keyboard and the keys that stand for the stroke
// classes of the stroke filter.
#pragma once

#include <cstdint>

constexpr int kOemKeyCount = 11;
// Virtual-key codes of ` - = [ ] ; ' , . / \ in this order.
extern const uint8_t OemKeyTable[kOemKeyCount];

// What the last OEM key search found. The engine keeps one and passes it to both searches.
struct OemKeyMatchRecord {
    int reserved = 0;
    uint16_t index = 0;  // position in OemKeyTable of the key last found
    int found = 0;       // 1 when the last search found its key
};

// Searches OemKeyTable for the virtual key; on a hit stores its index and sets found.
// found is cleared first; index stays as it was on a miss.
bool FindOemKey(int virtualKey, OemKeyMatchRecord& match);
// The same search; returns whether ch is one of the separator keys (a NUL-terminated set).
bool FindOemKeyAndTestChar(int virtualKey,
                           char ch,
                           const char* separatorKeys,
                           OemKeyMatchRecord& match);
// OemKeyTable[index], or 0 outside 0..10.
int OemKeyVk(int index);
// Key character of stroke class 1-4 ('-', '=', '[', ']'); any other class: '/' when
// ShuangPin is on with scheme 0 (';' is a ShuangPin letter there), else ';'.
char StrokeKeyChar(int strokeClass, bool isShuangPinOn, int shuangPinScheme);
// The key translation's question whether to use its own character map: always yes.
int ReturnTrueStub(int unused);
