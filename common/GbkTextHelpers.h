// GBK character helpers of the engine: the value of a Chinese numeral and the full-width
// form of an ASCII character.
#pragma once

#include <cstdint>

#include "GbkCharForms.h"

// True for a full-width digit (０-９) or a numeral 〇..十 / 零..拾 (Ｏ stands for zero);
// stores its value (0-10) when value is not null.
bool ParseChineseDigit(GbkPairKey key, int* value = nullptr);

// The numeral at index 0-10 of the plain table (十 一 .. 九 Ｏ) or of the financial one
// (拾 壹 .. 玖 零); GbkCode{} outside 0..10.
GbkCode ChineseNumeralAt(int index, bool financial);

// The full-width GBK form of an ASCII byte (letters, digits, blank and some symbols), or
// GbkPairKey{} when it has none.
GbkPairKey AsciiToFullWidthGbk(uint8_t byte);
