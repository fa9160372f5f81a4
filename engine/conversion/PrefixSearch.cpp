// The longest-prefix search: the index keys sharing the longest (and the second-longest)
// beginning with the typed keys become groups of candidates, each scored by how far the
// rest of its key lies from the rest of the typed keys, and the groups are merged by score
// into the result table the candidate search reads.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CharOrderList.h"
#include "ChnChars.h"
#include "ImeSettings.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "PinyinShape.h"
#include "PrefixScoreRows.h"
#include "PrefixSlots.h"
#include "PyKeyTable.h"
#include "TypoDistance.h"

namespace {

constexpr int kMinCommonPrefix = 2;
// Groups scored above this are never offered.
constexpr int kMaxOfferedScore = 300;
// A penalty that puts a group far behind every other.
constexpr int kIrregularShapePenalty = 2999;
constexpr int kShorterSlotPenaltyPerLetter = 6;
// The merge stops after this many score levels once it holds this many candidates.
constexpr int kMaxPhraseLevels = 3;
constexpr int kMaxSyllableLevels = 1;
constexpr int kEnoughCandidates = 20;

enum FuzzyMatchDegree { kAnyPrefix = 0, kDropFarPrefixes = 1, kWholeKeysOnly = 2 };

int MinCommonPrefix(const char* keys, int n) {
    if (n < 3) {
        return kMinCommonPrefix;
    }
    if (BeginsWithRetroflexUo(keys, n)) {
        return 4;
    }
    return keys[1] == 'u' && keys[2] == 'o' ? 3 : kMinCommonPrefix;
}

// A slot's groups offered to the merge, taken by score, equal scores in group order. The
// merge takes a few dozen of a few hundred groups: they are kept as a heap of score and group
// number in one word each (both lie in [0, INT16_MAX]), and only what is taken is ordered.
class GroupsByScore {
  public:
    explicit GroupsByScore(std::vector<uint32_t>& keys) : m_keys(keys) { m_keys.clear(); }
    void Add(int score, int group) {
        m_keys.push_back(static_cast<uint32_t>(score) << kGroupBits | static_cast<uint16_t>(group));
    }
    // After the last Add.
    void Order() { std::make_heap(m_keys.begin(), m_keys.end(), std::greater<uint32_t>()); }
    bool IsEmpty() const { return m_keys.empty(); }
    int NextScore() const { return static_cast<int>(m_keys.front() >> kGroupBits); }
    // The next group's number; it leaves the heap.
    int TakeGroup() {
        std::pop_heap(m_keys.begin(), m_keys.end(), std::greater<uint32_t>());
        const uint32_t key = m_keys.back();
        m_keys.pop_back();
        return static_cast<int>(key & kGroupMask);
    }

  private:
    static constexpr int kGroupBits = 16;
    static constexpr uint32_t kGroupMask = (uint32_t{1} << kGroupBits) - 1;
    std::vector<uint32_t>& m_keys;
};

// The block of the key at `position` of the key starts, which list every block whole and
// one after the other: it ends where the next one starts. The last key's block is read.
bool BlockAtPosition(const KeyBlockSpan& span,
                     const KeyStarts& starts,
                     size_t position,
                     KeyBlock& block) {
    if (position + 1 >= starts.Count()) {
        return ReadKeyBlock(span, starts.Offset(position), block) == KeyBlockRead::Block;
    }
    block.keyOffset = starts.Offset(position);
    block.key = starts.KeyAt(span, position);
    block.entriesOffset = block.keyOffset + block.key.size();
    block.nextOffset = starts.Offset(position + 1);
    block.entryCount =
        EntryBytesBefore(block.entriesOffset, block.nextOffset) / span.layout.entryWidth;
    return true;
}

// Asks for the phrase texts of the keys at these positions of the key starts before any is
// read (the last key's block, which the starts do not end, is left to be read in turn).
void PrefetchPhrasesOfKeys(const KeyBlockSpan& span,
                           const KeyStarts& starts,
                           const std::vector<size_t>& positions,
                           const uint8_t* phrases,
                           size_t phrasesSize) {
    const size_t width = span.layout.entryWidth;
    for (const size_t position : positions) {
        if (position + 1 >= starts.Count()) {
            continue;
        }
        const uint8_t* entry = span.data + starts.Offset(position) + starts.KeyLength(position);
        const uint8_t* end = span.data + starts.Offset(position + 1);
        for (; entry < end && static_cast<size_t>(end - entry) >= width; entry += width) {
            PrefetchPhraseAt(phrases, phrasesSize, IndexEntryOffset(entry));
        }
    }
}

}  // namespace

PrefixSearchTables& CChnChars::PrefixTablesFor(int tableKind) {
    std::unique_ptr<PrefixSearchTables>& tables = m_prefixTables[tableKind];
    if (!tables) {
        tables = std::make_unique<PrefixSearchTables>();
    }
    return *tables;
}

const PrefixSearchTables* CChnChars::PrefixTables(int tableKind) const {
    return m_prefixTables[tableKind].get();
}

TypoSearchData CChnChars::IndexDataRead() const {
    return TypoSearchData{m_pyIndex.Generation(), m_pyIndex.EditCount(), m_phraseData.Generation(),
                          m_phraseData.EditCount()};
}

// Inline, as AddPhraseMembers: a search reads a few hundred keys, and a word a few thousand.
inline bool CChnChars::EntriesOfIndexKey(const KeyBlockSpan& span,
                                         const KeyStarts& starts,
                                         size_t keyOffset,
                                         const size_t* position,
                                         IndexKeyEntries& key) {
    KeyBlock block;
    if (position != nullptr ? !BlockAtPosition(span, starts, *position, block)
                            : ReadKeyBlock(span, keyOffset, block) != KeyBlockRead::Block) {
        return false;
    }
    key.keyText = KeyBytesOf(block.key.substr(0, kCandidateKeyTextLimit));
    key.first = span.data + block.entriesOffset;
    key.count = block.entryCount;
    key.width = span.layout.entryWidth;
    return true;
}

inline void CChnChars::AddPhraseMembers(const PinyinBuffer& buffer,
                                        const IndexKeyEntries& key,
                                        CandidateTextSet& taken,
                                        std::vector<PrefixGroupMember>& members) {
    const uint8_t* phrases = m_phraseData.Data();
    const size_t phrasesSize = m_phraseData.Size();
    const uint8_t* entry = key.first;
    for (size_t i = 0; i < key.count; ++i, entry += key.width) {
        const uint32_t offset = IndexEntryOffset(entry);
        if (offset >= phrasesSize) {
            continue;  // as PhraseRefsOf passes over it
        }
        const std::string_view text = PhraseAt(phrases, phrasesSize, offset);
        if (buffer.markCount > 0 &&
            ConflictsWithSeparators(buffer, std::string(text), std::string(key.keyText).c_str())) {
            continue;
        }
        if (taken.Insert(text)) {
            members.push_back(PrefixGroupMember{CAND_PHRASE, {entry[0], entry[1], entry[2]}});
        }
    }
}

bool CChnChars::SearchPrefixMatches(const PinyinBuffer& buffer, bool phraseIndex,
                                    CandidateTextSet& taken, int limit) {
    const int kind = phraseIndex ? kPhraseIndexKind : kSyllableTableKind;
    PrefixSearchTables& tables = PrefixTablesFor(kind);
    tables.resultCount = 0;
    tables.longestPrefix = 0;
    tables.bestScore = kUnscoredPrefix;
    const int n = buffer.length;
    const char* keys = buffer.keys;
    const KeyBlockSpan span =
        phraseIndex ? PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth)
                    : PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size());
    const BucketTable* buckets = phraseIndex ? m_pyBuckets.get() : m_pyKeyBuckets.get();
    if (span.data == nullptr || n <= 0 || (phraseIndex && m_phraseData.IsEmpty())) {
        return false;
    }

    // Collect the keys of the two longest common prefixes.
    const int minPrefix = MinCommonPrefix(keys, n);
    PrefixSlotFill& fill = m_prefixSlotFill;
    fill.Reset(n, m_specialCount > 0, m_isLongPhrase != 0);
    // The index's key starts, looked up once for every key read.
    const KeyStarts* starts = phraseIndex ? &PinyinKeyStarts() : nullptr;
    if (phraseIndex) {
        FillSlotsByRuns(span, *starts, keys, n, minPrefix, fill, &m_pyKeyRunBounds);
    } else {
        ScanIntoSlots(span, buckets, keys, n, minPrefix, fill);
    }
    const PrefixSlot* slots[kPrefixSlotCount] = {&fill.Slot(0), &fill.Slot(1)};
    const int current = fill.Current();
    KeyBlock block;

    // Build and score the groups of each slot, current first. A text offered once is not
    // offered again: the groups' texts join the taken ones.
    const int other = 1 - current;
    if (phraseIndex) {
        m_prefixScoreRows.Begin(std::string_view(keys, static_cast<size_t>(n)), IndexDataRead());
        for (int slot : {current, other}) {
            PrefetchPhrasesOfKeys(span, *starts, slots[slot]->keyPositions,
                                  m_phraseData.Data(), m_phraseData.Size());
        }
    }
    GroupsByScore scored[kPrefixSlotCount] = {GroupsByScore(tables.scored[0]),
                                              GroupsByScore(tables.scored[1])};
    for (int slot : {current, other}) {
        const int slotPrefix = slots[slot]->length;
        TypoDistanceToText restDistance(keys + slotPrefix, n - slotPrefix);
        int group = 0;
        const std::vector<size_t>& offsets = slots[slot]->keyOffsets;
        const std::vector<size_t>& positions = slots[slot]->keyPositions;
        const bool byPosition = positions.size() == offsets.size();
        for (size_t k = 0; k < offsets.size(); ++k) {
            const size_t keyOffset = offsets[k];
            if (group >= kMaxPrefixGroups) {
                break;
            }
            IndexKeyEntries indexKey;
            if (phraseIndex) {
                if (!EntriesOfIndexKey(span, *starts, keyOffset,
                                       byPosition ? &positions[k] : nullptr, indexKey)) {
                    break;
                }
            } else if (ReadKeyBlock(span, keyOffset, block) != KeyBlockRead::Block) {
                break;
            }
            const std::string_view keyText =
                phraseIndex ? indexKey.keyText : block.key.substr(0, kCandidateKeyTextLimit);
            PrefixGroup& candidates = tables.groups[slot][group];
            candidates.members.clear();
            if (phraseIndex) {
                AddPhraseMembers(buffer, indexKey, taken, candidates.members);
            } else {
                const CharGroup chars = DecodeCharGroup(span.data + block.entriesOffset);
                for (GbkCode code :
                     GroupChars(m_charList, static_cast<uint16_t>(m_charRecordWidth), chars)) {
                    const uint8_t lead = static_cast<uint8_t>(LeadByte(code));
                    const uint8_t trail = static_cast<uint8_t>(ValueOf(code) & 0xFF);
                    const char gbk[3] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
                    if (taken.Insert(gbk)) {
                        candidates.members.push_back(PrefixGroupMember{CAND_CHAR, {lead, trail, 0}});
                    }
                }
            }
            if (candidates.members.empty()) {
                continue;  // an empty group takes no number
            }
            candidates.pinyin = keyText;
            const int prefix = slots[slot]->length;
            const int typedRest = n - prefix;
            // Every key of a slot shares its letters, unless the index's keys are out of order
            // (starts from a forged record): such a key may even be shorter than them.
            const std::string_view groupRest =
                keyText.substr(std::min(static_cast<size_t>(prefix), keyText.size()));
            const bool keptRows = phraseIndex && PrefixScoreRows::Keeps(
                                                     typedRest, static_cast<int>(groupRest.size()));
            int score = keptRows ? m_prefixScoreRows.Distance(prefix, keyOffset, groupRest)
                                 : restDistance.Distance(groupRest.data(),
                                                         static_cast<int>(groupRest.size()));
            if (m_shapeClass == kShapeIrregular && n == 4 && score > 1) {
                score += kIrregularShapePenalty;
            }
            if (slot != current) {
                const int penalty =
                    kShorterSlotPenaltyPerLetter * (slots[current]->length - prefix);
                score += typedRest >= 2 ? penalty : typedRest == 1 ? penalty / 2 : 0;
            }
            if (n > 2 && prefix == n) {
                score = score * 3 / 2;
            }
            score = std::min(score, static_cast<int>(INT16_MAX));
            // A group scored above what the merge offers is never taken; it counts only
            // towards the best score.
            if (score <= kMaxOfferedScore) {
                scored[slot].Add(score, group);
            }
            tables.bestScore = std::min(tables.bestScore, score);
            ++group;
        }
        scored[slot].Order();
    }

    if (phraseIndex) {
        m_prefixScoreRows.End();
    }

    // Merge the two slots by score.
    const int degree = m_settings[ImeIndex::generalFuzzyMatchDegree];
    const int maxLevel = phraseIndex ? kMaxPhraseLevels : kMaxSyllableLevels;
    int total = 0;
    int level = 0;
    int lastScore = 0;
    auto offers = [&](int slot) { return !scored[slot].IsEmpty(); };
    while (tables.resultCount < kMaxPrefixGroups && (offers(0) || offers(1))) {
        const int slot =
            !offers(1) || (offers(0) && scored[0].NextScore() <= scored[1].NextScore()) ? 0 : 1;
        const int score = scored[slot].NextScore();
        const PrefixResult record{static_cast<int16_t>(kind), static_cast<int16_t>(slot),
                                  static_cast<int16_t>(scored[slot].TakeGroup()),
                                  static_cast<int16_t>(score),
                                  static_cast<int16_t>(slots[slot]->length)};
        const PrefixGroup& group = tables.groups[record.slot][record.group];
        if (record.prefix < n) {
            const int keyLength = static_cast<int>(group.pinyin.size());
            if (degree == kWholeKeysOnly ||
                (degree == kDropFarPrefixes && record.score * 4 >= keyLength * 3)) {
                continue;
            }
        }
        if (tables.resultCount > 0 && record.score != lastScore) {
            ++level;
        }
        lastScore = record.score;
        tables.results[tables.resultCount++] = record;
        total += static_cast<int>(group.members.size());
        if ((limit > 0 && total >= limit) || (level > maxLevel && total >= kEnoughCandidates)) {
            break;
        }
    }
    tables.longestPrefix = std::max(slots[0]->length, slots[1]->length);
    return tables.resultCount > 0;
}
