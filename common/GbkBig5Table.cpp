// Layout of "gbk2b5.bin", exactly 48132 bytes, no header: 126 rows (GBK lead bytes 81-FE)
// of 191 entries (trail bytes 40-FE, 7F included). Entry ((lead - 0x81) * 191 +
// (trail - 0x40)) holds the Big5 code big-endian, high byte first. An entry whose first
// byte is below 0x80 is unmapped (the writer leaves them 00 00).
#include "GbkBig5Table.h"

#include <cstdio>

#include "FileBytes.h"
#include "PathFiles.h"

namespace {

// Entries whose first byte is below this, the writer's 00 00 included, read as unmapped, so
// WriteGbkBig5Table refuses any Big5 code whose lead would fall below it.
constexpr uint8_t kLowestBig5Lead = 0x80;

// Callers check HasGbkBig5Entry first. Example: GBK B0A1 gives ((0xB0-0x81)*191 + (0xA1-0x40))*2 =
// (8977+97)*2 = 18148.
size_t EntryOffset(GbkCode code) {
    return ((LeadByte(code) - kGbkBig5FirstLead) * kGbkBig5TrailCount +
            (TrailByte(code) - kGbkBig5FirstTrail)) *
           kGbkBig5EntrySize;
}

// Shared by the load and the check, so both report the same reason for a wrong size.
std::string SizeProblem(size_t size) {
    return "holds " + std::to_string(size) + " bytes, expected " +
           std::to_string(kGbkBig5TableBytes);
}

std::string Hex(uint16_t value) {
    // Room for four hex digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

}  // namespace

bool HasGbkBig5Entry(GbkCode code) {
    // Trail 0x7F counts, so every code in the rectangle has an entry even where GBK has no
    // character.
    return LeadByte(code) >= kGbkBig5FirstLead && LeadByte(code) <= kGbkBig5LastLead &&
           TrailByte(code) >= kGbkBig5FirstTrail && TrailByte(code) <= kGbkBig5LastTrail;
}

std::optional<Big5Code> GbkBig5Table::Lookup(GbkCode code) const {
    // An empty table, never loaded or cleared, answers nothing for every code instead of indexing
    // m_bytes.
    if (m_bytes.empty() || !HasGbkBig5Entry(code)) {
        return std::nullopt;
    }
    const uint8_t* entry = m_bytes.data() + EntryOffset(code);
    if (entry[0] < kLowestBig5Lead) {
        return std::nullopt;
    }
    return MakeBig5Code(entry[0], entry[1]);
}

bool ReadGbkBig5Table(std::vector<uint8_t> bytes, GbkBig5Table& table, std::string& error) {
    // Cleared first, so a failure leaves the table empty rather than holding the old one.
    table.Clear();
    // Only the exact size passes; shorter and longer buffers both fail.
    if (bytes.size() != kGbkBig5TableBytes) {
        error = SizeProblem(bytes.size());
        return false;
    }
    table.m_bytes = std::move(bytes);
    return true;
}

bool LoadGbkBig5TableFile(const std::string& path, GbkBig5Table& table, std::string& error) {
    table.Clear();
    std::vector<uint8_t> bytes;
    // One byte more than a table, so that a longer file shows as the wrong size.
    if (!ReadFileBytes(path, kGbkBig5TableBytes + 1, bytes)) {
        // Any failure of ReadFileBytes, opening or reading, is reported as "cannot be opened".
        error = path + ": cannot be opened";
        return false;
    }
    if (!ReadGbkBig5Table(std::move(bytes), table, error)) {
        // The reason from ReadGbkBig5Table gets the path in front, as the check's reasons do.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool CheckGbkBig5TableFile(const std::string& path, std::string& error) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        error = path + ": cannot be opened";
        return false;
    }
    const bool measured = std::fseek(file, 0, SEEK_END) == 0;
    // A failed seek gives -1, which reports the same as a file that cannot be opened.
    const long size = measured ? std::ftell(file) : -1;
    std::fclose(file);
    if (size < 0) {
        error = path + ": cannot be opened";
        return false;
    }
    if (static_cast<size_t>(size) != kGbkBig5TableBytes) {
        error = path + ": " + SizeProblem(static_cast<size_t>(size));
        return false;
    }
    return true;
}

bool WriteGbkBig5Table(const std::vector<GbkBig5Mapping>& mappings,
                       std::vector<uint8_t>& bytes,
                       std::string& error) {
    // Every entry starts as 00 00, so unlisted codes stay unmapped. A later mapping for the same
    // GBK code overwrites an earlier one.
    bytes.assign(kGbkBig5TableBytes, 0);
    for (const GbkBig5Mapping& m : mappings) {
        if (!HasGbkBig5Entry(m.gbk)) {
            error = "GBK code " + Hex(ValueOf(m.gbk)) + " is outside the table";
            return false;
        }
        if (LeadByte(m.big5) < kLowestBig5Lead) {
            error = "Big5 code " + Hex(ValueOf(m.big5)) + " of GBK " + Hex(ValueOf(m.gbk)) +
                    " would read as unmapped";
            return false;
        }
        uint8_t* entry = bytes.data() + EntryOffset(m.gbk);
        entry[0] = LeadByte(m.big5);
        // High byte first, as Lookup reads it.
        entry[1] = TrailByte(m.big5);
    }
    return true;
}

bool SaveGbkBig5TableFile(const std::string& path,
                          const std::vector<GbkBig5Mapping>& mappings,
                          std::string& error) {
    std::vector<uint8_t> bytes;
    // Rejected mappings stop here, before anything is written.
    if (!WriteGbkBig5Table(mappings, bytes, error)) {
        return false;
    }
    if (!WriteFileBytes(path, bytes)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}
