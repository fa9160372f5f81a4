// Which index keys a prefix search groups: the keys sharing the longest and the
// second-longest beginning with the typed keys, gathered into two slots in index order.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationalCache.h"
#include "KeyBlocks.h"
#include "SearchWork.h"

struct PrefixSlot {
    int length = 0;
    std::vector<size_t> keyOffsets;
    // The keys' positions in the key starts, beside their offsets, when the slot was filled
    // by runs of them (FillSlotsByRuns); empty otherwise.
    std::vector<size_t> keyPositions;
};

// The two slots of index keys and the rules by which a key, met in index order, joins
// them: a longer common prefix makes the current slot the other one and restarts the other
// as current with this key (so the first key lands in slot 1); the same prefix joins the
// current slot; a shorter one ends the scan, since the index is sorted.
class PrefixSlotFill {
  public:
    PrefixSlotFill(int typedCount, bool skipWholePrefixes, bool needWholeInput)
        : m_typedCount(typedCount),
          m_skipWholePrefixes(skipWholePrefixes),
          m_needWholeInput(needWholeInput) {}

    // Empties both slots for another search, as a new fill would start; the storage of the
    // slots is kept, since every keystroke and fuzzy variant fills them again.
    void Reset(int typedCount, bool skipWholePrefixes, bool needWholeInput) {
        m_typedCount = typedCount;
        m_skipWholePrefixes = skipWholePrefixes;
        m_needWholeInput = needWholeInput;
        for (int slot = 0; slot < kPrefixSlotCount; ++slot) {
            m_slots[slot].length = 0;
            m_slots[slot].keyOffsets.clear();
            m_slots[slot].keyPositions.clear();
            m_runs[slot].clear();
            m_counts[slot] = 0;
        }
        m_current = 0;
    }

    bool EndsScan(int common) const {
        return m_slots[m_current].length > 0 && common < m_slots[m_current].length;
    }
    // A key that is wholly a prefix of the input was offered by the exact lookups already;
    // after a long exact phrase only keys covering the whole input count.
    bool PassesOver(int common, int keyLength) const {
        return (m_skipWholePrefixes && common == keyLength) ||
               (m_needWholeInput && common < m_typedCount);
    }
    bool PassesOverAll(int common) const { return m_needWholeInput && common < m_typedCount; }
    void Add(int common, size_t keyOffset) {
        SwitchIfLonger(common);
        if (m_counts[m_current] < kMaxKeysPerPrefixSlot) {
            m_slots[m_current].keyOffsets.push_back(keyOffset);
            ++m_counts[m_current];
        }
    }
    // Adds the keys at `count` positions of the key starts from `first` on, all sharing
    // `common` letters, as that many calls of Add would; their offsets are read by
    // FinishRuns, so a run that a longer one displaces later costs nothing per key.
    void AddRun(int common, size_t first, size_t count) {
        SwitchIfLonger(common);
        const size_t room = static_cast<size_t>(kMaxKeysPerPrefixSlot - m_counts[m_current]);
        const size_t taken = std::min(count, room);
        if (taken > 0) {
            m_runs[m_current].push_back(PositionRun{first, taken});
            m_counts[m_current] += static_cast<int>(taken);
        }
    }
    // Lists the offsets of the keys that AddRun took.
    void FinishRuns(const KeyStarts& starts) {
        for (int slot = 0; slot < kPrefixSlotCount; ++slot) {
            std::vector<size_t>& offsets = m_slots[slot].keyOffsets;
            std::vector<size_t>& positions = m_slots[slot].keyPositions;
            size_t at = offsets.size();
            size_t runKeys = 0;
            for (const PositionRun& run : m_runs[slot]) {
                runKeys += run.count;
            }
            offsets.resize(at + runKeys);
            positions.resize(offsets.size());
            for (const PositionRun& run : m_runs[slot]) {
                for (size_t p = run.first; p < run.first + run.count; ++p, ++at) {
                    offsets[at] = starts.Offset(p);
                    positions[at] = p;
                }
            }
            m_runs[slot].clear();
        }
    }

    int Current() const { return m_current; }
    const PrefixSlot& Slot(int slot) const { return m_slots[slot]; }

  private:
    struct PositionRun {
        size_t first;
        size_t count;
    };

    void SwitchIfLonger(int common) {
        if (common > m_slots[m_current].length) {
            m_current = 1 - m_current;
            m_slots[m_current].length = common;
            m_slots[m_current].keyOffsets.clear();
            m_slots[m_current].keyPositions.clear();
            m_runs[m_current].clear();
            m_counts[m_current] = 0;
        }
    }

    int m_typedCount;
    bool m_skipWholePrefixes;
    bool m_needWholeInput;
    PrefixSlot m_slots[kPrefixSlotCount];
    std::vector<PositionRun> m_runs[kPrefixSlotCount];
    int m_counts[kPrefixSlotCount] = {0, 0};  // keys taken into each slot
    int m_current = 0;
};

// The number of leading letters a key shares with the n typed keys.
int CommonPrefix(std::string_view key, const char* keys, int n);

// Offers the keys that share at least minPrefix letters with the typed keys to `fill`, in
// index order from the bucket of the first two typed keys, until a key ends the scan.
void ScanIntoSlots(const KeyBlockSpan& span, const BucketTable* buckets, const char* keys, int n,
                   int minPrefix, PrefixSlotFill& fill);

// Where the keys beginning with each searched beginning lie in the key starts, kept across
// searches: every keystroke and every fuzzy variant searches the beginnings of the keys
// before it again. Valid for one list of key starts; cleared when another is adopted.
class KeyRunBounds {
  public:
    // Beginnings kept in each generation.
    static constexpr size_t kMaxBeginnings = 2048;

    struct Bounds {
        size_t lower;  // the first key not sorting below the beginning
        size_t end;    // past the last key that begins with it
    };
    Bounds Of(const KeyBlockSpan& span, const KeyStarts& starts, std::string_view beginning);
    void Clear() { m_bounds.Clear(); }

  private:
    GenerationalCache<std::string, Bounds> m_bounds{kMaxBeginnings};
};

// Leaves `fill` as ScanIntoSlots does, reading only the keys that can reach a slot. bounds,
// when given, keeps the binary searches' answers for these key starts.
void FillSlotsByRuns(const KeyBlockSpan& span, const KeyStarts& starts, const char* keys, int n,
                     int minPrefix, PrefixSlotFill& fill, KeyRunBounds* bounds = nullptr);
