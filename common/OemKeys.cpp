// OEM key search and stroke-class keys.
#include "OemKeys.h"

#include <cstring>

const uint8_t OemKeyTable[kOemKeyCount] = {
    0xC0, 0xBD, 0xBB, 0xDB, 0xDD, 0xBA, 0xDE, 0xBC, 0xBE, 0xBF, 0xDC,
};

bool FindOemKey(int virtualKey, OemKeyMatchRecord& match) {
    match.found = 0;
    match.reserved = 0;
    for (int i = 0; i < kOemKeyCount; ++i) {
        if (OemKeyTable[i] == virtualKey) {
            match.index = static_cast<uint16_t>(i);
            match.found = 1;
            return true;
        }
    }
    return false;
}

bool FindOemKeyAndTestChar(int virtualKey,
                           char ch,
                           const char* separatorKeys,
                           OemKeyMatchRecord& match) {
    // The search result lands only in match. The return value is the separator test alone, so a
    // key missing from the table can still return true.
    FindOemKey(virtualKey, match);
    return ch != '\0' && separatorKeys != nullptr && std::strchr(separatorKeys, ch) != nullptr;
}

int OemKeyVk(int index) {
    // Both ends are checked, so a negative or too-large index yields 0 instead of reading outside
    // the table.
    return index >= 0 && index < kOemKeyCount ? OemKeyTable[index] : 0;
}

char StrokeKeyChar(int strokeClass, bool isShuangPinOn, int shuangPinScheme) {
    constexpr char kStrokeKeys[] = {'-', '=', '[', ']'};
    // Classes 1 to 4 map to kStrokeKeys[0..3]; class 3 gives '['.
    if (strokeClass >= 1 && strokeClass <= 4) {
        return kStrokeKeys[strokeClass - 1];
    }
    return isShuangPinOn && shuangPinScheme == 0 ? '/' : ';';
}

int ReturnTrueStub(int) {
    return 1;
}
