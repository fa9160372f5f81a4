// The word forecast's data: its two-pass read, the lookups of the class tables and indexes.
#include "ForecastData.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "ForecastFileReader.h"

namespace {

// Byte order, then length: any order serves the lookups as long as it is total.
bool NameBefore(const char* a, int aLength, const char* b, int bLength) {
    // Byte order of the shared prefix decides; when one name is a prefix of the other, the shorter
    // comes first, so "ab" sorts before "abc" and equal bytes with equal lengths are neither
    // before the other.
    const int common = std::min(aLength, bLength);
    const int order = std::memcmp(a, b, static_cast<size_t>(common));
    return order != 0 ? order < 0 : aLength < bLength;
}

// The identity order 0, 1, ..., count-1 over the entries, which the lookup sorts then reorder.
std::vector<uint32_t> Positions(size_t count) {
    std::vector<uint32_t> positions(count);
    std::iota(positions.begin(), positions.end(), 0u);
    return positions;
}

template <typename T>
size_t CapacityBytes(const std::vector<T>& items) {
    return items.capacity() * sizeof(T);
}

}  // namespace

void WordClassTable::SortForLookup() {
    m_byName = Positions(m_entries.size());
    // Stable, so names that compare equal keep their file order in m_byName, which the lookup
    // relies on to find the later one.
    std::stable_sort(m_byName.begin(), m_byName.end(), [this](uint32_t a, uint32_t b) {
        const StoredText& x = m_entries[a].name;
        const StoredText& y = m_entries[b].name;
        return NameBefore(x.GetString(), x.GetByteLength(), y.GetString(), y.GetByteLength());
    });
}

bool WordClassTable::Lookup(const char* name, int length, StoredTextList& words) const {
    // The last of the equal names is the one met last in the file.
    const auto after =
        std::upper_bound(m_byName.begin(), m_byName.end(), 0u, [&](uint32_t, uint32_t position) {
            const StoredText& entry = m_entries[position].name;
            return NameBefore(name, length, entry.GetString(), entry.GetByteLength());
        });
    // An empty table, or a name sorting before every entry, leaves after at the beginning.
    // Otherwise the entry before must still be compared for equality: with names a, b, b, looking
    // up "b" lands after the second b.
    if (after == m_byName.begin() || !m_entries[*(after - 1)].name.Equals(name, length)) {
        return false;
    }
    words = m_entries[*(after - 1)].words;
    return true;
}

void ForecastIndex::SortForLookup() {
    m_byKey = Positions(m_entries.size());
    std::stable_sort(m_byKey.begin(), m_byKey.end(), [this](uint32_t a, uint32_t b) {
        return m_entries[a].key < m_entries[b].key;
    });
}

bool ForecastIndex::Lookup(uint16_t key, ForecastNumberList& numbers) const {
    // Same search as the class tables, on the 16-bit key.
    const auto after = std::upper_bound(
        m_byKey.begin(), m_byKey.end(), key,
        [this](uint16_t wanted, uint32_t position) { return wanted < m_entries[position].key; });
    if (after == m_byKey.begin() || m_entries[*(after - 1)].key != key) {
        return false;
    }
    numbers = m_entries[*(after - 1)].numbers;
    return true;
}

bool ForecastData::Read(const uint8_t* bytes, size_t size, std::string& error) {
    Clear();
    // A null fill makes this pass only check the bytes and count what the second pass will need.
    ForecastFileReader check(bytes, size, nullptr);
    if (!check.ReadAll()) {
        error = check.Error();
        return false;
    }
    // Storage is sized once here; the filling pass hands out pointers into these vectors, so they
    // must not grow afterwards.
    ForecastFileReader::SizeStorage(*this, check.Counts());
    ForecastFileReader fill(bytes, size, this);
    if (!fill.ReadAll()) {
        error = fill.Error();
        Clear();
        return false;
    }
    return true;
}

bool ForecastData::LoadFrom(const ForecastFileContent& content) {
    std::vector<uint8_t> bytes;
    // Read copies texts and numbers into the data's own vectors, so the local bytes may go once it
    // returns; the error text is dropped.
    WriteForecastFile(content, bytes);
    std::string error;
    return Read(bytes.data(), bytes.size(), error);
}

void ForecastData::Clear() {
    for (WordClassTable& table : abstracts) {
        table = WordClassTable();
    }
    for (int s = 0; s < kForecastSectionCount; ++s) {
        rules[s] = ForecastRuleSpan();
        index[s] = ForecastIndex();
    }
    m_rules = {};
    m_texts = {};
    m_listTexts = {};
    m_numbers = {};
}

const ForecastRule* ForecastData::RuleAt(int section, uint32_t number) const {
    // Negative or too-large sections and numbers past the section's top-level rules give null.
    if (section < 0 || section >= kForecastSectionCount ||
        number >= static_cast<uint32_t>(rules[section].GetSize())) {
        return nullptr;
    }
    return rules[section][static_cast<int>(number)];
}

size_t ForecastData::HeldBytes() const {
    // Capacity, not size, is counted.
    size_t held = CapacityBytes(m_rules) + CapacityBytes(m_texts) + CapacityBytes(m_listTexts) +
                  CapacityBytes(m_numbers);
    for (const WordClassTable& table : abstracts) {
        held += table.HeldBytes();
    }
    for (const ForecastIndex& entries : index) {
        held += entries.HeldBytes();
    }
    return held;
}

size_t WordClassTable::HeldBytes() const {
    return CapacityBytes(m_entries) + CapacityBytes(m_byName);
}

size_t ForecastIndex::HeldBytes() const {
    return CapacityBytes(m_entries) + CapacityBytes(m_byKey);
}
