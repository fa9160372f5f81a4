// "gbk2b5.bin": the Big5 code of every GBK character, read by the converter and written by
// the data build (and by tests, for their small tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GbkCharForms.h"

constexpr const char* kGbkBig5FileName = "gbk2b5.bin";
constexpr uint8_t kGbkBig5FirstLead = 0x81;
constexpr uint8_t kGbkBig5LastLead = 0xFE;
constexpr uint8_t kGbkBig5FirstTrail = 0x40;
constexpr uint8_t kGbkBig5LastTrail = 0xFE;
constexpr size_t kGbkBig5TrailCount = kGbkBig5LastTrail - kGbkBig5FirstTrail + 1;  // 191
constexpr size_t kGbkBig5LeadCount = kGbkBig5LastLead - kGbkBig5FirstLead + 1;     // 126
constexpr size_t kGbkBig5EntrySize = 2;
constexpr size_t kGbkBig5TableBytes = kGbkBig5LeadCount * kGbkBig5TrailCount * kGbkBig5EntrySize;
static_assert(kGbkBig5TableBytes == 48132);

// True when the table has an entry for the code (lead 81-FE, trail 40-FE).
bool HasGbkBig5Entry(GbkCode code);

struct GbkBig5Mapping {
    GbkCode gbk;
    Big5Code big5;
};

// The loaded table; empty until a read succeeds.
class GbkBig5Table {
  public:
    bool IsEmpty() const { return m_bytes.empty(); }
    void Clear() { m_bytes.clear(); }
    // The Big5 form of the code, or nothing when the table has none.
    std::optional<Big5Code> Lookup(GbkCode code) const;

  private:
    friend bool ReadGbkBig5Table(std::vector<uint8_t> bytes,
                                 GbkBig5Table& table,
                                 std::string& error);
    std::vector<uint8_t> m_bytes;
};

// Takes the file's bytes; false with a reason (table left empty) unless they are exactly
// one whole table.
bool ReadGbkBig5Table(std::vector<uint8_t> bytes, GbkBig5Table& table, std::string& error);
bool LoadGbkBig5TableFile(const std::string& path, GbkBig5Table& table, std::string& error);
// Whether the file would load, told from its size without reading it: false with the reason
// the load would give when it cannot be opened or is not one whole table.
bool CheckGbkBig5TableFile(const std::string& path, std::string& error);

// Builds the file's bytes; every character not listed stays unmapped. False with a reason
// for a GBK code outside the table or a Big5 code that would read as unmapped.
bool WriteGbkBig5Table(const std::vector<GbkBig5Mapping>& mappings,
                       std::vector<uint8_t>& bytes,
                       std::string& error);
bool SaveGbkBig5TableFile(const std::string& path,
                          const std::vector<GbkBig5Mapping>& mappings,
                          std::string& error);
