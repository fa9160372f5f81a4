// "flatAuto.keep": choices of the learned character order that the end of a run could not
// save ("flatAuto.dic" held by another program past the save's wait, the save lock busy, or
// the disk full). Each choice is the syllable key it was made under (printable ASCII), the
// character's two GBK bytes (lead byte first) and a NUL byte, the choices of one group oldest
// first. The next start makes them again on the order it loads, as a save makes the choices
// of this run again on an order another process saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GbkCharForms.h"

constexpr const char* kKeptCharOrderFileName = "flatAuto.keep";
// One run's choices are far fewer; a larger file is not one of ours.
constexpr size_t kMaxKeptCharOrderBytes = size_t{1} << 20;

struct KeptCharChoice {
    std::string key;
    GbkCode ch;
};

std::vector<uint8_t> EncodeKeptCharChoices(const std::vector<KeptCharChoice>& choices);
// The choices of a file; a record that is not a key and a GBK character is skipped.
std::vector<KeptCharChoice> DecodeKeptCharChoices(const std::vector<uint8_t>& bytes);
