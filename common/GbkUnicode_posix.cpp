/*
 * Converts GBK bytes to UTF-16 units and back through the generated kGbkUnits table, which has one
 * cell per two-byte code with trail 0x7F left out. Decoding indexes the table directly by lead and
 * trail byte. Encoding binary-searches a list of cells sorted by unit, built on the first call to
 * UnitToGbkBytes and kept for the process. Both buffer conversions put '?' for what has no
 * counterpart, and stop at the output limit rather than split a character.
 */
#include "GbkUnicode.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kReplacementUnit = u'?';
constexpr char kReplacementByte = '?';
constexpr uint8_t kFirstNonAscii = 0x80;

bool IsLead(uint8_t byte) {
    return byte >= kGbkFirstLead && byte <= kGbkLastLead;
}

// Trail bytes above 0x7F move back one column. Example: lead 0x81, trail 0x80 gives column
// 0x80-0x40-1 = 63, so cell 63.
size_t CellOf(uint8_t lead, uint8_t trail) {
    const size_t column = trail - kGbkFirstTrail - (trail > kGbkSkippedTrail ? 1 : 0);
    return (lead - kGbkFirstLead) * kGbkTrailsPerLead + column;
}

// Inverse of CellOf, packed lead low and trail high. Example: cell 63 gives trail 0x40+63 = 0x7F,
// bumped to 0x80.
uint16_t BytesOfCell(size_t cell) {
    const auto lead = static_cast<uint8_t>(kGbkFirstLead + cell / kGbkTrailsPerLead);
    size_t trail = kGbkFirstTrail + cell % kGbkTrailsPerLead;
    if (trail >= kGbkSkippedTrail) {
        ++trail;
    }
    return static_cast<uint16_t>(lead | trail << 8);
}

// The cells that hold a character, ordered by their unit: made on the first conversion to
// GBK (about 43 KB), which the programs that only read GBK never make.
const std::vector<uint16_t>& CellsByUnit() {
    // Only cells holding a character go in, so the search never finds unit 0.
    static const std::vector<uint16_t> cells = [] {
        std::vector<uint16_t> list;
        list.reserve(kGbkCells);
        for (size_t cell = 0; cell < kGbkCells; ++cell) {
            if (kGbkUnits[cell] != 0) {
                list.push_back(static_cast<uint16_t>(cell));
            }
        }
        std::sort(list.begin(), list.end(),
                  [](uint16_t a, uint16_t b) { return kGbkUnits[a] < kGbkUnits[b]; });
        return list;
    }();
    return cells;
}

}  // namespace

char16_t GbkPairToUnit(uint8_t lead, uint8_t trail) {
    if (!IsLead(lead) || trail < kGbkFirstTrail || trail > kGbkLastTrail ||
        trail == kGbkSkippedTrail) {
        return 0;
    }
    return kGbkUnits[CellOf(lead, trail)];
}

uint16_t UnitToGbkBytes(char16_t unit) {
    // The euro is a one-byte code outside the table; its high byte 0 tells EncodeUtf16ToGbk it is
    // one byte long.
    if (unit == kGbkEuroUnit) {
        return kGbkEuroByte;
    }
    const std::vector<uint16_t>& cells = CellsByUnit();
    const auto found =
        std::lower_bound(cells.begin(), cells.end(), unit,
                         [](uint16_t cell, char16_t u) { return kGbkUnits[cell] < u; });
    // lower_bound gives the first cell whose unit is not below; a different unit means GBK lacks
    // it.
    if (found == cells.end() || kGbkUnits[*found] != unit) {
        return 0;
    }
    return BytesOfCell(*found);
}

int DecodeGbkToUtf16(const char* bytes, int count, char16_t* out, int outUnits) {
    if (!bytes || count <= 0 || !out || outUnits <= 0) {
        return 0;
    }
    int written = 0;
    int at = 0;
    // Each pass writes one unit, so the loop ends when the output is full even if input remains.
    while (at < count && written < outUnits) {
        const auto byte = static_cast<uint8_t>(bytes[at]);
        char16_t unit = kReplacementUnit;
        int taken = 1;
        if (byte < kFirstNonAscii) {
            unit = byte;
        } else if (byte == kGbkEuroByte) {
            unit = kGbkEuroUnit;
        } else if (at + 1 < count) {
            const char16_t pair = GbkPairToUnit(byte, static_cast<uint8_t>(bytes[at + 1]));
            if (pair != 0) {
                unit = pair;
                taken = 2;
            }
        }
        out[written++] = unit;
        at += taken;
    }
    return written;
}

int EncodeUtf16ToGbk(const char16_t* units, int count, char* out, int outBytes) {
    if (!units || count <= 0 || !out || outBytes <= 0) {
        return 0;
    }
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit < kFirstNonAscii) {
            if (written >= outBytes) {
                break;
            }
            out[written++] = static_cast<char>(unit);
            continue;
        }
        const uint16_t code = UnitToGbkBytes(unit);
        if (code == 0) {
            if (written >= outBytes) {
                break;
            }
            out[written++] = kReplacementByte;
            continue;
        }
        // A nonzero high byte means a two-byte code; the euro's 0x0080 is one byte.
        const int length = (code >> 8) != 0 ? 2 : 1;
        // A character that would not fit ends the conversion, and the units after it are dropped.
        if (written + length > outBytes) {
            break;
        }
        // The lead byte goes out first, taken from the low 8 bits.
        out[written++] = static_cast<char>(code & 0xFF);
        if (length == 2) {
            out[written++] = static_cast<char>(code >> 8);
        }
    }
    // The count of bytes written; no terminator is added.
    return written;
}
