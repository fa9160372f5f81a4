// Open addressing with linear probing over the texts' own bytes: a slot holds the offset and
// eight bits of the text's hash, and the text is compared where it lies only when those
// bits agree, so that a probe seldom reads the texts.
#include "PhraseTextFinder.h"

#include <algorithm>
#include <cstring>

#include "ContentHash.h"
#include "PhraseText.h"

namespace {

constexpr size_t kMinSlots = 1024;
// The table grows when more than three slots in four would be taken.
constexpr size_t kLoadNumerator = 3;
constexpr size_t kLoadDenominator = 4;
constexpr int kHashFoldShift = 32;
// A slot: the phrase offset + 1 in the low bits (0: empty), the tag above them. Offsets
// stay below 2^23 (the index's bound); a phrase further out is not listed.
constexpr int kTagShift = 24;
constexpr uint32_t kOffsetMask = (uint32_t{1} << kTagShift) - 1;
constexpr int kTagFromHashShift = 56;

uint32_t TagOf(uint64_t hash) {
    return static_cast<uint32_t>(hash >> kTagFromHashShift) << kTagShift;
}

uint64_t HashOf(std::string_view text) {
    const uint64_t hash = ShortTextHash64(text);
    return hash ^ (hash >> kHashFoldShift);
}

size_t SlotsFor(size_t count) {
    size_t slots = kMinSlots;
    while (count * kLoadDenominator > slots * kLoadNumerator) {
        slots *= 2;
    }
    return slots;
}

// Calls take(offset, text) for every phrase of the texts, from the start, as the texts are
// read phrase by phrase (an empty piece between two NUL bytes is passed over).
template <typename Take>
void ForEachPhrase(const uint8_t* data, size_t size, Take take) {
    for (size_t at = 0; at < size;) {
        const std::string_view phrase = PhraseAt(data, size, static_cast<uint32_t>(at));
        if (!phrase.empty()) {
            take(static_cast<uint32_t>(at), phrase);
        }
        at += phrase.size() + 1;
    }
}

// Whether the phrase at `offset` is `text`, as PhraseAt would read it (up to its NUL or the
// end of the texts), without looking for its end first.
bool PhraseIs(const uint8_t* data, size_t size, uint32_t offset, std::string_view text) {
    const size_t end = size_t{offset} + text.size();
    if (end > size || (end < size && data[end] != 0)) {
        return false;
    }
    return std::memcmp(data + offset, text.data(), text.size()) == 0;
}

}  // namespace

bool PhraseTextFinder::Follows(const DataFileBuffer& texts) const {
    return !m_slots.empty() && m_generation == texts.Generation() && m_edits == texts.EditCount() &&
           m_data == texts.Data();
}

void PhraseTextFinder::Clear() {
    m_slots = {};
    m_count = 0;
    m_generation = 0;
    m_edits = 0;
    m_data = nullptr;
}

void PhraseTextFinder::Build(const DataFileBuffer& texts) {
    Clear();
    const uint8_t* data = texts.Data();
    const size_t size = texts.Size();
    // Every phrase but the last ends in a NUL byte: room for as many as there are.
    const size_t count = size == 0 ? 0 : static_cast<size_t>(std::count(data, data + size, 0));
    m_slots.assign(SlotsFor(count + 1), 0);
    ForEachPhrase(data, size,
                  [&](uint32_t offset, std::string_view text) { Put(data, size, offset, text); });
    Stamp(texts);
}

size_t PhraseTextFinder::SlotOf(const uint8_t* data, size_t size, std::string_view text) const {
    const size_t mask = m_slots.size() - 1;
    const uint64_t hash = HashOf(text);
    const uint32_t tag = TagOf(hash);
    for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = m_slots[slot];
        if (held == 0 || ((held & ~kOffsetMask) == tag &&
                          PhraseIs(data, size, (held & kOffsetMask) - 1, text))) {
            return slot;
        }
    }
}

void PhraseTextFinder::Put(const uint8_t* data,
                           size_t size,
                           uint32_t offset,
                           std::string_view text) {
    if (offset >= kOffsetMask) {
        return;
    }
    uint32_t& slot = m_slots[SlotOf(data, size, text)];
    if (slot == 0) {
        ++m_count;
    }
    slot = TagOf(HashOf(text)) | (offset + 1);
}

int64_t PhraseTextFinder::Find(const DataFileBuffer& texts, std::string_view text) const {
    if (m_slots.empty() || text.empty()) {
        return kNotFound;
    }
    const uint32_t held = m_slots[SlotOf(texts.Data(), texts.Size(), text)];
    return held == 0 ? kNotFound : static_cast<int64_t>(held & kOffsetMask) - 1;
}

void PhraseTextFinder::Add(const DataFileBuffer& texts, uint32_t offset) {
    const std::string_view text = PhraseAt(texts.Data(), texts.Size(), offset);
    if (SlotsFor(m_count + 1) > m_slots.size()) {
        Build(texts);
        return;
    }
    if (!text.empty()) {
        Put(texts.Data(), texts.Size(), offset, text);
    }
    Stamp(texts);
}

void PhraseTextFinder::Stamp(const DataFileBuffer& texts) {
    m_generation = texts.Generation();
    m_edits = texts.EditCount();
    m_data = texts.Data();
}
