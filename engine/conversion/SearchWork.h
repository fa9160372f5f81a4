// What one candidate search works with besides the engine's members: the set of candidate
// texts already taken, and the tables the prefix search fills and the search reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "AString.h"
#include "CandidateRecord.h"
#include "CandidateTextSet.h"

// The prefix search keeps two slots of index keys: the keys sharing the longest and the
// second-longest beginning with the typed keys.
constexpr int kPrefixSlotCount = 2;
constexpr int kMaxKeysPerPrefixSlot = 256;
constexpr int kMaxPrefixGroups = 264;
// Best score before any group was scored, and the best score of a search without groups.
constexpr int kUnscoredPrefix = 99999;
constexpr int kNoPrefixScore = 999999;

// Which table a prefix search ran over.
constexpr int kSyllableTableKind = 0;
constexpr int kPhraseIndexKind = 1;

struct PrefixResult {
    int16_t tableKind;
    int16_t slot;
    int16_t group;
    int16_t score;
    int16_t prefix;  // letters the group's key shares with the typed keys
};
static_assert(sizeof(PrefixResult) == 10);

// One candidate of a prefix group, before it becomes a record: most groups a search builds
// and scores are never taken, so the whole record is made only for the groups taken.
struct PrefixGroupMember {
    uint8_t kind;        // CAND_CHAR or CAND_PHRASE
    uint8_t payload[3];  // as in the record
};

struct PrefixGroup {
    // The group's index key, cut to what a candidate key holds: a view into the index (or
    // the syllable table), read while the search that built the group runs. A copy of every
    // key grouped cost more than the search takes from the few groups it keeps.
    std::string_view pinyin;
    std::vector<PrefixGroupMember> members;
};

// The groups of one prefix search by (slot, group); the result table lists the groups
// taken, best first. Reused on every key.
struct PrefixSearchTables {
    PrefixGroup groups[kPrefixSlotCount][kMaxPrefixGroups];
    std::vector<PrefixResult> scored[kPrefixSlotCount];  // each slot's groups offered, by score
    std::vector<uint32_t> sortKeys;                      // working room of their sort
    PrefixResult results[kMaxPrefixGroups] = {};
    int resultCount = 0;
    int longestPrefix = 0;
    int bestScore = kUnscoredPrefix;
};

// Keys beginning zhuo, chuo or shuo: the searches demand one letter more in common before
// they trust a match, since uo after an initial is so often a slip.
inline bool BeginsWithRetroflexUo(const char* keys, int n) {
    return n >= 4 && std::strchr("zcs", keys[0]) != nullptr && std::strncmp(keys + 1, "huo", 3) == 0;
}
