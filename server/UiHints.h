// The hints the engine appends to its tips, in Chinese (GBK) or in English.
#pragma once

const char* AltIHint(int chineseInterface);
const char* RepeatHint(int chineseInterface);
const char* RevertHint(int chineseInterface);
