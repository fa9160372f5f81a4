// The character reading tables' storage: one flat array of records per table, found through
// an array indexed by the GBK character, with every reading kept as the number of its
// spelling in a pool of shared strings. A load so fills a few arrays sized up front instead
// of allocating a map node and a string array per character, and a lookup is two array reads.
// The tables of one dictionary share one pool: they spell the same few hundred syllables, so
// only the first table loaded makes their strings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AString.h"
#include "GbkCharForms.h"
#include "SharedTextPool.h"

// Where a record's readings lie in its table's list of readings.
struct ZiReadingSpan {
    uint32_t first = 0;
    uint32_t count = 0;
};

// A record's readings as its table keeps them; valid until the table next changes.
class ZiReadingList {
  public:
    ZiReadingList() = default;
    ZiReadingList(const uint32_t* numbers, const AString* texts, int count)
        : m_numbers(numbers), m_texts(texts), m_count(count) {}

    int GetSize() const { return m_count; }
    const AString& operator[](int i) const { return m_texts[m_numbers[i]]; }

  private:
    const uint32_t* m_numbers = nullptr;
    const AString* m_texts = nullptr;
    int m_count = 0;
};

// The characters that get a slot of the direct index: lead byte 81-FE, trail byte 40-FE,
// which holds every GBK double-byte character. Any other key, which only damaged data
// brings, is kept aside.
constexpr uint8_t kZiSlotFirstLead = 0x81;
constexpr uint8_t kZiSlotFirstTrail = 0x40;
constexpr uint8_t kZiSlotLastByte = 0xFE;
constexpr size_t kZiSlotTrails = kZiSlotLastByte - kZiSlotFirstTrail + 1;
constexpr size_t kZiSlotCount = (kZiSlotLastByte - kZiSlotFirstLead + 1) * kZiSlotTrails;
constexpr size_t kNoZiSlot = kZiSlotCount;
static_assert(kZiSlotCount < UINT16_MAX, "record numbers of the index are 16 bits");

constexpr size_t ZiSlotOf(GbkPairKey key) {
    const uint8_t lead = LeadByte(key);
    const uint8_t trail = TrailByte(key);
    if (lead < kZiSlotFirstLead || lead > kZiSlotLastByte || trail < kZiSlotFirstTrail ||
        trail > kZiSlotLastByte) {
        return kNoZiSlot;
    }
    return (lead - kZiSlotFirstLead) * kZiSlotTrails + (trail - kZiSlotFirstTrail);
}

// Record has a member `readings` of type ZiReadingSpan. Pointers to records stay valid until
// the next record is added.
template <typename Record>
class ZiReadingTable {
  public:
    // `spellings` keeps the readings' texts and outlives the table. Emptying the table leaves
    // them there: another table may still use them, and a load adds only spellings it lacks.
    explicit ZiReadingTable(SharedTextPool& spellings) : m_spellings(&spellings) {}

    Record* Find(GbkPairKey key) {
        return const_cast<Record*>(static_cast<const ZiReadingTable*>(this)->Find(key));
    }
    const Record* Find(GbkPairKey key) const {
        const size_t slot = ZiSlotOf(key);
        if (slot == kNoZiSlot) {
            const auto found = m_otherRecords.find(ValueOf(key));
            return found == m_otherRecords.end() ? nullptr : &found->second;
        }
        const uint16_t number = m_slots.empty() ? 0 : m_slots[slot];
        return number == 0 ? nullptr : &m_records[number - 1];
    }
    // The character's record, added without readings when it has none.
    Record& operator[](GbkPairKey key) {
        const size_t slot = ZiSlotOf(key);
        if (slot == kNoZiSlot) {
            return m_otherRecords[ValueOf(key)];
        }
        if (m_slots.empty()) {
            m_slots.assign(kZiSlotCount, 0);
        }
        uint16_t& number = m_slots[slot];
        if (number == 0) {
            m_records.emplace_back();
            number = static_cast<uint16_t>(m_records.size());
        }
        return m_records[number - 1];
    }
    int GetCount() const { return static_cast<int>(m_records.size() + m_otherRecords.size()); }

    // Room for this many records, of at most as many characters as the index holds.
    void Reserve(size_t records) { m_records.reserve(std::min(records, kZiSlotCount)); }
    // Gives back what the load reserved beyond what it filled.
    void ShrinkToFit() {
        m_records.shrink_to_fit();
        m_readingNumbers.shrink_to_fit();
    }
    void RemoveAll() {
        m_slots.clear();
        m_records.clear();
        m_otherRecords.clear();
        m_readingNumbers.clear();
    }

    ZiReadingList Readings(const Record& record) const {
        return ZiReadingList(m_readingNumbers.data() + record.readings.first, m_spellings->Texts(),
                             static_cast<int>(record.readings.count));
    }
    // Replaces the record's readings by the texts textOf(items[i]) (by default the items
    // themselves); what it had stays unused until the table is emptied (a character listed
    // twice in a file is rare).
    template <typename Item, typename TextOf = std::identity>
    void SetReadings(Record& record, const Item* items, size_t count, TextOf textOf = {}) {
        record.readings.first = static_cast<uint32_t>(m_readingNumbers.size());
        record.readings.count = static_cast<uint32_t>(count);
        for (size_t i = 0; i < count; ++i) {
            m_readingNumbers.push_back(m_spellings->Add(std::string_view(textOf(items[i]))));
        }
    }

  private:
    // Record number + 1 of each character of the direct index, 0 for none; allocated with the
    // first record. 16 bits suffice: only that many characters have slots.
    std::vector<uint16_t> m_slots;
    std::vector<Record> m_records;
    std::unordered_map<uint16_t, Record> m_otherRecords;
    std::vector<uint32_t> m_readingNumbers;
    SharedTextPool* m_spellings;
};
