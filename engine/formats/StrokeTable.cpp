// Layout (archive form, little-endian): the entry count as an archive count; per entry a
// string key (32-bit length, the syllable's bytes) and its record: a 32-bit whole-syllable
// flag, then for each first class c a 32-bit flag, and for each second class d a 32-bit flag
// followed by five strings (32-bit length, GBK text) for the third classes - 31 integers and
// 125 strings.
#include "StrokeTable.h"

#include <limits>

#include "ArchiveStream.h"

namespace {

// The largest 32-bit value. It is passed as the length limit for every text read here.
constexpr uint32_t kNoLengthLimit = std::numeric_limits<uint32_t>::max();

// out is assigned only after a whole string has been read, so a failed read leaves it as it was.
bool ReadText(ByteCursor& in, AString& out, const char* what) {
    const uint8_t* text = nullptr;
    uint32_t length = 0;
    if (!ReadArchiveString(in, text, length, kNoLengthLimit, what)) {
        return false;
    }
    out = AString(static_cast<int>(length), text);
    return true;
}

// The 32 bits are taken as signed, so 0xFFFFFFFF becomes -1. WriteStrokeTable casts back, so any
// value round-trips.
bool ReadFlag(ByteCursor& in, int32_t& flag, const char* what) {
    uint32_t value = 0;
    if (!in.ReadLE32(value, what)) {
        return false;
    }
    flag = static_cast<int32_t>(value);
    return true;
}

// The read order must match WriteStrokeTable's: the whole-syllable flag; then, for each c, its
// flag; then, for each d, a flag and five texts. That makes 1 + 5 + 25 = 31 flags and 125 texts.
// On failure the record is left partly filled.
bool ReadRecord(ByteCursor& in, StrokeRecord& record) {
    if (!ReadFlag(in, record.wholeSyllable, "whole-syllable flag")) {
        return false;
    }
    for (StrokeRecord::FirstStroke& first : record.first) {
        if (!ReadFlag(in, first.allInFirstList, "first-stroke flag")) {
            return false;
        }
        for (StrokeRecord::SecondStroke& second : first.second) {
            if (!ReadFlag(in, second.allInFirstList, "second-stroke flag")) {
                return false;
            }
            for (AString& third : second.third) {
                if (!ReadText(in, third, "stroke character list")) {
                    return false;
                }
            }
        }
    }
    return true;
}

void WriteText(ByteSink& out, const AString& text) {
    // The byte length is written as the 32-bit length, followed by the bytes.
    WriteArchiveString(out, text.GetString(), static_cast<uint32_t>(text.GetByteLength()));
}

}  // namespace

bool ReadStrokeTable(const uint8_t* bytes,
                     size_t size,
                     std::vector<StrokeEntry>& entries,
                     std::string& error) {
    // Cleared first, so every failure path returns with entries empty.
    entries.clear();
    ByteCursor in(bytes, size);
    uint32_t count = 0;
    if (!ReadArchiveCount(in, count, "entry count")) {
        error = in.Error();
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Each entry is built locally and pushed only once it has read whole.
        StrokeEntry entry;
        if (!ReadText(in, entry.syllable, "syllable") || !ReadRecord(in, entry.record)) {
            error = in.Error();
            entries.clear();
            return false;
        }
        entries.push_back(std::move(entry));
    }
    // Bytes after the last entry mean the data is not a single table, so none of it is kept.
    if (!in.AtEnd()) {
        error = TrailingBytesFault(in, count);
        entries.clear();
        return false;
    }
    return true;
}

void WriteStrokeTable(const std::vector<StrokeEntry>& entries, std::vector<uint8_t>& bytes) {
    // Cleared so that the output holds exactly this one table.
    bytes.clear();
    ByteSink out(bytes);
    WriteArchiveCount(out, static_cast<uint32_t>(entries.size()));
    for (const StrokeEntry& entry : entries) {
        WriteText(out, entry.syllable);
        const StrokeRecord& record = entry.record;
        // Flags are written in the same nesting order that ReadRecord reads, so the bytes read
        // back to equal entries.
        out.AppendLE32(static_cast<uint32_t>(record.wholeSyllable));
        for (const StrokeRecord::FirstStroke& first : record.first) {
            out.AppendLE32(static_cast<uint32_t>(first.allInFirstList));
            for (const StrokeRecord::SecondStroke& second : first.second) {
                out.AppendLE32(static_cast<uint32_t>(second.allInFirstList));
                for (const AString& third : second.third) {
                    WriteText(out, third);
                }
            }
        }
    }
}
