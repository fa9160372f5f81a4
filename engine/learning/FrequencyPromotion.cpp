// Frequency promotion: the order change inside one key block, and the engine's entry point
// that finds the chosen phrase's entry in the pinyin or the first-letter index.
#include "FrequencyPromotion.h"

#include <algorithm>
#include <cstring>

#include "ChnChars.h"
#include "PhraseIndex.h"

namespace {

constexpr size_t kEntryBytes = kWideEntryWidth;
constexpr size_t kFrequencyByte = 3;
constexpr size_t kReferenceBytes = 3;
constexpr int kTopFrequency = kMaxPhraseFrequency;
constexpr int kLowFiveBits = 0x1F;
// Behind an entry moved to the front, each entry may fall at most this far below the one
// before it.
constexpr int kMaxStepDown = 2;

int FrequencyAt(const uint8_t* entries, size_t i) {
    return static_cast<int8_t>(entries[i * kEntryBytes + kFrequencyByte]);
}

void SetFrequencyAt(uint8_t* entries, size_t i, int frequency) {
    entries[i * kEntryBytes + kFrequencyByte] = static_cast<uint8_t>(frequency);
}

void SwapEntries(uint8_t* entries, size_t a, size_t b) {
    std::swap_ranges(entries + a * kEntryBytes, entries + (a + 1) * kEntryBytes,
                     entries + b * kEntryBytes);
}

// Below the top: up by two (by one from 30, so never past the top), then past every
// entry before it of lower frequency.
void RaiseAndBubble(uint8_t* entries, size_t index) {
    const int frequency = FrequencyAt(entries, index);
    SetFrequencyAt(entries, index, frequency + (frequency == kTopFrequency - 1 ? 1 : 2));
    while (index > 0 && FrequencyAt(entries, index - 1) < FrequencyAt(entries, index)) {
        SwapEntries(entries, index - 1, index);
        --index;
    }
}

// At the top: to the front, keeping the front's frequency byte there; then each following
// entry steps down with the one before it, but never more than kMaxStepDown below it,
// never below 1 and never above the top, until one stays as it was.
void MoveToFrontAndStepDown(uint8_t* entries, size_t count, size_t index) {
    uint8_t moved[kEntryBytes];
    std::memcpy(moved, entries + index * kEntryBytes, kEntryBytes);
    moved[kFrequencyByte] = entries[kFrequencyByte];
    std::memmove(entries + kEntryBytes, entries, index * kEntryBytes);
    std::memcpy(entries, moved, kEntryBytes);
    int change = -1;
    int limit = kTopFrequency;
    for (size_t i = 1; i < count; ++i) {
        const int old = FrequencyAt(entries, i) & kLowFiveBits;
        int value = old == 0 ? old : old + change;
        if (limit > kMaxStepDown && value < limit - kMaxStepDown) {
            value = limit - kMaxStepDown;
        }
        value = std::clamp(value, static_cast<int>(kMinPhraseFrequency), kTopFrequency);
        if (value == FrequencyAt(entries, i)) {
            break;
        }
        change = value - old;
        limit = value & kLowFiveBits;
        SetFrequencyAt(entries, i, value);
    }
}

}  // namespace

void PromoteBlockEntry(uint8_t* entries, size_t count, size_t index) {
    if (index >= count) {
        return;
    }
    if (FrequencyAt(entries, index) < kTopFrequency) {
        RaiseAndBubble(entries, index);
    } else {
        MoveToFrontAndStepDown(entries, count, index);
    }
}

int CChnChars::PromotePhrase(const CandidateRecord& record, int which) {
    DataFileBuffer& index = which == 0 ? m_pyIndex : m_initialsIndex;
    if (index.IsEmpty() || record.kind != CAND_PHRASE ||
        (which == 0 && m_pyIndexWidth != kWideEntryWidth)) {
        return 0;
    }
    const KeyBlockSpan span = which == 0
                                  ? PinyinIndexBlocks(index.Data(), index.Size(), m_pyIndexWidth)
                                  : InitialsIndexBlocks(index.Data(), index.Size());
    const BucketTable* buckets = which == 0 ? m_pyBuckets.get() : m_initialsBuckets.get();
    const std::string_view key(record.pinyinKey,
                               strnlen(record.pinyinKey, sizeof(record.pinyinKey)));
    KeyBlock block;
    if (!FindKeyBlock(span, buckets, key, block) || block.entryCount < 2) {
        return 0;
    }
    uint8_t* bytes = index.EditData();
    uint8_t* entries = bytes + (span.data - bytes) + block.entriesOffset;
    size_t chosen = block.entryCount;
    for (size_t i = 0; i < block.entryCount; ++i) {
        if (std::memcmp(entries + i * kEntryBytes, record.payload, kReferenceBytes) == 0) {
            chosen = i;
        }
    }
    if (chosen == block.entryCount) {
        return 0;
    }
    m_pyIndexDirty = 1;
    MarkDictChanged();
    NoteBlockEdit(which, block.key, entries, block.entryCount,
                  {RankedEditKind::Raise, IndexEntryOffset(entries + chosen * kEntryBytes)});
    PromoteBlockEntry(entries, block.entryCount, chosen);
    return 1;
}
