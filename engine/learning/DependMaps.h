// The steps of the word-dependency maps that need no engine: growing a follower list and
// moving the candidates that follow the last choice to the front of a candidate list.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ADWordArray.h"
#include "CandidateRecord.h"

// Appends value to the list unless the list holds it already or is full (the stored
// length is 16 bits); true when it was appended.
bool AppendDependValue(ADWordArray& list, uint32_t value);

// The value a candidate is compared with in the follower lists: a character as its 16-bit
// pair key, a phrase as the phrase bit | its offset; false for other kinds.
bool DependValueOf(const CandidateRecord& record, uint32_t& value);

// The followers worth moving: while the typed keys form one syllable a character only
// when readsAsTypedKeys(character) holds; phrases always.
std::vector<uint32_t> WantedFollowers(const ADWordArray& followers,
                                      bool singleSyllable,
                                      const std::function<bool(uint16_t)>& readsAsTypedKeys);

// Marks (fromForecast) the wanted candidates among the first `considered` and moves them,
// in their order, to the front; phrase candidates take part only when the typed keys are
// not one syllable. wanted is sorted, as WantedFollowers gives it. Returns how many moved.
int MoveWantedToFront(CandidateArray& candidates,
                      int considered,
                      const std::vector<uint32_t>& wanted,
                      bool singleSyllable);
