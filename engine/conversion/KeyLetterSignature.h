// A key's letters summed up in one 64-bit word, so that the typo search can drop most keys
// of about the typed length without reading their letters. Bit (t, c) is set when the key
// holds letter c at least t times: t = 1 and 2 for every letter, t = 3 and 4 for the letters
// that repeat most in pinyin. Bytes other than a to z leave no mark.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "KeyBlocks.h"

uint64_t LetterSignature(std::string_view key);

// Each letter count that differs by d between two keys differs in at least min(d, marks)
// of their signature bits, so half the differing bits (rounded up) never exceeds half the
// letters the keys do not have in common: the letter-count bound of the keyboard distance.
int LetterSignatureBound(uint64_t a, uint64_t b);

// The signature of every key listed in starts, by position.
std::vector<uint64_t> ListLetterSignatures(const KeyBlockSpan& span, const KeyStarts& starts);
