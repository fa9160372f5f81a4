// One candidate of a lookup, copied by value and never shared, and the typed array of them.
#pragma once

#include <cstdint>

#include "AArray.h"

// Kinds of candidate.
constexpr uint8_t CAND_CHAR = 0;     // payload: the two bytes of one GBK character
constexpr uint8_t CAND_PHRASE = 1;   // payload: the first three bytes of the phrase's index entry
constexpr uint8_t CAND_SPECIAL = 2;  // the engine's special text of the current lookup
constexpr uint8_t CAND_VMODE = 3;    // payload: 16-bit index into the v-mode texts
constexpr uint8_t CAND_NONE = 16;    // stands for no candidate

constexpr int kCandidatePinyinKeySize = 256;
// The longest key a candidate carries whole. A choice consumes as many typed keys as its key
// holds, so a candidate must never carry a shortened key: the letters past it would be
// converted again after the choice.
constexpr int kCandidateKeyTextLimit = kCandidatePinyinKeySize - 1;

struct CandidateRecord {
    uint8_t kind;
    uint8_t matchedKeys;   // typed keys that the candidate's pinyin key matches
    uint8_t consumedKeys;  // typed keys that choosing the candidate converts
    uint8_t fromForecast;  // 1: added by the word forecast, never promoted in the order
    uint8_t payload[4];
    int16_t reserved;
    char pinyinKey[kCandidatePinyinKeySize];  // NUL-terminated; empty: nothing to learn
    int16_t priority;
};

static_assert(sizeof(CandidateRecord) == 268, "four bytes, payload, reserved, key, priority");

// A record with zero in every field but kind.
CandidateRecord MakeCandidateRecord(uint8_t kind);
CandidateRecord MakeCharCandidate(const char* gbkChar);
// Offset of the phrase that a CAND_PHRASE payload refers to (23 bits).
int PhraseOffsetOf(const CandidateRecord& record);
uint16_t VModeIndexOf(const CandidateRecord& record);

using CandidateArray = AArray<CandidateRecord>;
