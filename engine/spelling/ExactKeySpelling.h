// The respelling the exact-key lookups apply to typed keys before they compare them with
// the syllable key table and the first-letter index.
#pragma once

#include <string>
#include <string_view>

// For three keys or more: a final io makes every io iao, a final ug makes every ug uag;
// then van becomes uan, vn un and ve ue. Shorter keys stay as typed.
std::string RespellForExactLookup(std::string_view keys);
